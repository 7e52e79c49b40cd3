# cmake -DSOURCE_DIR=<repository> -P SourceLength.cmake
# A source file holds one concept: none in engine/, platform/, game/, content/ or app/ grows past
# 450 lines. One that does is split along its concepts, each new file opening with the rules it keeps.
cmake_policy(SET CMP0057 NEW)
set(limit 450)
set(long "")
foreach(layer engine platform game content app)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(READ ${file} text)
    string(REGEX MATCHALL "\n" newlines "${text}")
    list(LENGTH newlines lines)
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    if(lines GREATER limit)
      string(APPEND long "\n  ${shown}: ${lines} lines")
    endif()
  endforeach()
endforeach()

if(long)
  message(FATAL_ERROR "Over ${limit} lines:${long}")
endif()

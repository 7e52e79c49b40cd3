# cmake -DSOURCE_DIR=<repository> -P SourceLength.cmake
# A source file of the engine or the platform holds one concept: none grows past 450 lines. One
# that does is split along its concepts, each new file opening with the rules it keeps.
set(limit 450)

set(long "")
foreach(layer engine platform)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(READ ${file} text)
    string(REGEX MATCHALL "\n" newlines "${text}")
    list(LENGTH newlines lines)
    if(lines GREATER limit)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      string(APPEND long "\n  ${shown}: ${lines} lines")
    endif()
  endforeach()
endforeach()

if(long)
  message(FATAL_ERROR "Over ${limit} lines:${long}")
endif()

# cmake -DSOURCE_DIR=<repository> -P GameSubfolderOrder.cmake
# The game's subsystems stand in one order, lowest first (docs/ARCHITECTURE.md says why). A file
# may include its own subfolder and those before it, never one after it: the arrows between
# game/'s subfolders run one way, down.
cmake_policy(SET CMP0057 NEW)
set(order core services player world boot level_ui audio debug bootstrap)

set(broken "")
file(GLOB subfolders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/game ${SOURCE_DIR}/game/*)
foreach(subfolder ${subfolders})
  if(IS_DIRECTORY ${SOURCE_DIR}/game/${subfolder} AND NOT subfolder IN_LIST order)
    string(APPEND broken "\n  game/${subfolder}/ has no place in the order (${order})")
  endif()
endforeach()
foreach(subfolder ${order})
  list(FIND order ${subfolder} rank)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/game ${SOURCE_DIR}/game/${subfolder}/*.h ${SOURCE_DIR}/game/${subfolder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/game/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*\"(game/([^/]+)/[^\"]*)\".*" "\\1;\\2" target "${line}")
      list(GET target 0 header)
      list(GET target 1 other)
      list(FIND order ${other} otherRank)
      if(otherRank GREATER rank)
        string(APPEND broken "\n  game/${file} includes ${header}: ${other}/ stands above ${subfolder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "The game's subfolders include upwards:${broken}")
endif()

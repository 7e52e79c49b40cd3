# cmake -DSOURCE_DIR=<repository> -P DeviceKinds.cmake
# Every device seam has all three kinds: a <Name>Desktop.cpp has its <Name>Android.cpp and its
# <Name>Web.cpp, so the browser build never lacks one (it would not link, far from where the seam
# was added); and a <Name>Web.cpp has a desktop side, a <Name>Desktop.cpp or the shared <Name>.cpp
# that it takes the place of.
set(broken "")
foreach(layer engine platform game content app)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    if(file MATCHES "^(.*)Desktop\\.cpp$")
      foreach(kind Android Web)
        if(NOT EXISTS "${CMAKE_MATCH_1}${kind}.cpp")
          string(APPEND broken "\n  ${shown} has no ${kind} kind")
        endif()
      endforeach()
    elseif(file MATCHES "^(.*)Web\\.cpp$")
      if(NOT EXISTS "${CMAKE_MATCH_1}Desktop.cpp" AND NOT EXISTS "${CMAKE_MATCH_1}.cpp")
        string(APPEND broken "\n  ${shown} stands for nothing on the desktop")
      endif()
    endif()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "A device seam lacks a kind:${broken}")
endif()

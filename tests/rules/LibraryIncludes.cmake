# cmake -DSOURCE_DIR=<repository> -P LibraryIncludes.cmake
# Every library behind the engine or the platform belongs to that layer alone: only engine/ includes
# SDL, OpenGL, Box2D, stb, Dear ImGui and the browser's page; only platform/ includes SQLite, libcurl,
# OpenSSL, mbedTLS and the browser's fetch.
# The layers above see the engine's and the platform's own headers, nothing of what is behind them,
# and no file outside engine/ names an SDL function (declaring one by hand is including it by
# another name): what the Android side needs from SDL, the engine offers through its own header.
set(engine_libraries "SDL|GLES[0-9]*/|EGL/|GL/|box2d/|imgui|stb_|emscripten/html5")
set(platform_libraries "sqlite3|curl/|openssl/|mbedtls/|emscripten/fetch")

set(broken "")
foreach(layer engine platform game content app)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    if(NOT layer STREQUAL "engine")
      file(STRINGS ${file} named REGEX "SDL_[A-Za-z]")
      foreach(line ${named})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        string(STRIP "${line}" line)
        string(APPEND broken "\n  ${shown}: ${line} (only engine/ names SDL)")
      endforeach()
    endif()
    foreach(owner engine platform)
      if(layer STREQUAL owner)
        continue()
      endif()
      foreach(line ${includes})
        if(line MATCHES "<(${${owner}_libraries})")
          file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
          string(APPEND broken "\n  ${shown}: ${line} (only ${owner}/ may include it)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "A layer reaches a library that belongs to another:${broken}")
endif()

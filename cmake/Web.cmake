# The browser build: emscripten's compilers (emcmake), WebGL2 as the OpenGL ES 3.0 context, threads
# for the blocking HTTP of the work queue (the page must be served cross-origin isolated), and the
# libraries that scripts/build-web built from Debian's source packages into SKYSWING_WEB_LIBS.
set(SKYSWING_WEB_LIBS "" CACHE PATH "The libraries built for the browser by scripts/build-web")
if(NOT IS_DIRECTORY "${SKYSWING_WEB_LIBS}/lib")
  message(FATAL_ERROR "SKYSWING_WEB_LIBS must name the libraries scripts/build-web builds")
endif()

# The game catches exceptions (settings that cannot be read, a callback that throws): emscripten
# leaves them out unless asked.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions)

function(skyswing_web_library name file include)
  add_library(web::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(web::${name} PROPERTIES
    IMPORTED_LOCATION ${SKYSWING_WEB_LIBS}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${SKYSWING_WEB_LIBS}/include/${include})
endfunction()
skyswing_web_library(imgui libimgui.a imgui)
skyswing_web_library(stb libstb.a stb)
skyswing_web_library(sqlite3 libsqlite3.a "")
skyswing_web_library(mbedcrypto libmbedcrypto.a "")

# The executables made from the app: skyswing.js for the page, and skyswing-node.js, the same
# objects for node with the machine's own files (headless runs and their tests). The page's file
# system holds the content where the node one finds it, at the content folder's own path.
function(skyswing_web_executables app_library)
  set(common -sINITIAL_MEMORY=134217728 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sPTHREAD_POOL_SIZE=4
    -sFETCH=1 "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")
  # Optimised at -O2 at its link: -O3 makes the link half again as long for a 3 % smaller .wasm.
  target_link_options(skyswing PRIVATE ${common}
    -O2 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -sENVIRONMENT=web,worker
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${SKYSWING_CONTENT_DIR}@${SKYSWING_CONTENT_DIR}"
    "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h" "SHELL:--exclude-file CMakeLists.txt")
  set_property(TARGET skyswing APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/library.js)
  add_executable(skyswing-node ${CMAKE_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(skyswing-node PRIVATE ${app_library})
  # Little optimising at its link: it runs tests, and the optimiser would double the build's link time.
  target_link_options(skyswing-node PRIVATE ${common} -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    -sPROXY_TO_PTHREAD=1 -O1)
  set_property(TARGET skyswing-node APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library.js)
endfunction()

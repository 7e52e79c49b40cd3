# The layers' include views, staged in the build folder so that the arrows of the layering hold by
# construction: the repository root is on no include path. For a layer in folder <layer>:
#   layers/<layer>/own/<layer>     a link to the whole folder; the layer itself and its own tests
#   layers/<layer>/public/<layer>  a link per header but its internals; the layers above it
# A layer sees its own view and the public views of the layers it links; nothing else.
set(SKYSWING_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# skyswing_layer(<target> <layer> [INTERNAL <header>...] [USES <lower layer target>...])
# The library is every .cpp below the layer's folder but main.cpp (the executable's) and the device
# implementations of the other kinds of device.
# INTERNAL names headers, relative to the folder, that only the layer and its tests may include.
function(skyswing_layer target layer)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "INTERNAL;USES")
  set(dir ${CMAKE_SOURCE_DIR}/${layer})
  set(own ${SKYSWING_LAYERS_DIR}/${layer}/own)
  set(public ${SKYSWING_LAYERS_DIR}/${layer}/public)

  file(REMOVE_RECURSE ${SKYSWING_LAYERS_DIR}/${layer})
  file(MAKE_DIRECTORY ${own})
  file(CREATE_LINK ${dir} ${own}/${layer} SYMBOLIC)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
  foreach(internal ${ARG_INTERNAL})
    if(NOT internal IN_LIST headers)
      message(FATAL_ERROR "${layer}: the internal header ${internal} does not exist")
    endif()
  endforeach()
  list(REMOVE_ITEM headers ${ARG_INTERNAL})
  foreach(header ${headers})
    get_filename_component(folder ${public}/${layer}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${dir}/${header} ${public}/${layer}/${header} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${public})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  # A device seam has one implementation a kind of device, <Name>Desktop.cpp, <Name>Android.cpp and
  # <Name>Web.cpp: the build takes the one for its target. In the browser a <Name>Web.cpp without a
  # <Name>Desktop.cpp takes the place of the <Name>.cpp that the desktop and Android share (SDL's
  # window, libcurl, OpenSSL), and SDL's own Sdl<Name>.cpp are left out.
  if(EMSCRIPTEN)
    set(web_sources ${sources})
    list(FILTER web_sources INCLUDE REGEX "Web\\.cpp$")
    foreach(web ${web_sources})
      string(REGEX REPLACE "Web\\.cpp$" "Desktop.cpp" desktop ${web})
      string(REGEX REPLACE "Web\\.cpp$" ".cpp" shared ${web})
      if(NOT desktop IN_LIST sources)
        list(REMOVE_ITEM sources ${shared})
      endif()
    endforeach()
    list(FILTER sources EXCLUDE REGEX "(Desktop|Android)\\.cpp$")
    # SDL's own implementations, which the desktop and Android kinds call, have no place there,
    # nor has libcurl's loader (the browser fetches by itself).
    list(FILTER sources EXCLUDE REGEX "/(Sdl|Curl)[^/]*\\.cpp$")
  elseif(ANDROID)
    list(FILTER sources EXCLUDE REGEX "(Desktop|Web)\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "(Android|Web)\\.cpp$")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PRIVATE ${own} INTERFACE ${public})
  target_link_libraries(${target} PUBLIC ${ARG_USES})
  set_target_properties(${target} PROPERTIES SKYSWING_OWN_VIEW ${own})
endfunction()

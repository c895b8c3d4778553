# The three layers. Each library sees only its own folder and the layers below it: sources include
# "engine/...", "platform/...", "game/..." and so on, and the include roots are built so that an
# engine or platform file naming a game header fails to compile.
set(KLONDIKE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include_roots)
function(klondike_include_root name)
  file(MAKE_DIRECTORY ${KLONDIKE_INCLUDE_ROOT}/${name})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${KLONDIKE_INCLUDE_ROOT}/${name}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${KLONDIKE_INCLUDE_ROOT}/${name}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

set(KLONDIKE_GAME_FOLDERS app game levels records screens sound ads services)
foreach(folder engine platform ${KLONDIKE_GAME_FOLDERS})
  file(MAKE_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
endforeach()

klondike_include_root(engine engine)
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${KLONDIKE_INCLUDE_ROOT}/engine)
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
  SDL2_mixer::SDL2_mixer nlohmann_json::nlohmann_json)

klondike_include_root(platform platform)
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(platform PUBLIC ${KLONDIKE_INCLUDE_ROOT}/platform)
target_link_libraries(platform PUBLIC engine SQLite::SQLite3 CURL::libcurl OpenSSL::Crypto)

set(GAME_SOURCES)
foreach(folder ${KLONDIKE_GAME_FOLDERS})
  file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${folder_sources})
endforeach()
add_library(klondike_game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(klondike_game PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(klondike_game PUBLIC platform)

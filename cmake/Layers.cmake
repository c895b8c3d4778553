# The layers. Each library sees only its own folder and the layers below it: sources include
# "engine/...", "platform/...", "game/..." and so on, and the include roots are built so that an
# engine, platform, level or record file naming a header of a layer above fails to compile.
set(KLONDIKE_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include_roots)
function(klondike_include_root name)
  file(MAKE_DIRECTORY ${KLONDIKE_INCLUDE_ROOT}/${name})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${KLONDIKE_INCLUDE_ROOT}/${name}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${KLONDIKE_INCLUDE_ROOT}/${name}/${folder} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Levels and records are plain data below every scene and screen; the rest of the game is one layer.
set(KLONDIKE_DATA_FOLDERS levels records)
set(KLONDIKE_SCREEN_FOLDERS app game screens sound ads services)
set(KLONDIKE_GAME_FOLDERS ${KLONDIKE_DATA_FOLDERS} ${KLONDIKE_SCREEN_FOLDERS})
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

# The sources of the listed folders of src/.
function(klondike_folder_sources out)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

klondike_include_root(data ${KLONDIKE_DATA_FOLDERS})
klondike_folder_sources(DATA_SOURCES ${KLONDIKE_DATA_FOLDERS})
add_library(klondike_data STATIC ${DATA_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(klondike_data PUBLIC ${KLONDIKE_INCLUDE_ROOT}/data)
target_link_libraries(klondike_data PUBLIC platform)

klondike_folder_sources(GAME_SOURCES ${KLONDIKE_SCREEN_FOLDERS})
add_library(klondike_game STATIC ${GAME_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_include_directories(klondike_game PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(klondike_game PUBLIC klondike_data)

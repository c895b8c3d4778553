# Copies the game's fonts from the installed font packages into build/assets/Fonts, so the game
# reads fonts only from its own assets tree (as it must on the phone). Of the CJK family only the
# two sans weights the texts use are copied (each file holds the Japanese, Korean and Chinese faces).
set(KLONDIKE_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
set(font_outputs)
foreach(font ${KLONDIKE_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Font ${font} missing: run scripts/setup (fonts-dejavu-core, fonts-noto-cjk)")
  endif()
  get_filename_component(font_name ${font} NAME)
  set(out ${KLONDIKE_ASSETS_DIR}/Fonts/${font_name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KLONDIKE_ASSETS_DIR}/Fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font} COMMENT "Copying font ${font_name}")
  list(APPEND font_outputs ${out})
endforeach()
add_custom_target(klondike_fonts DEPENDS ${font_outputs})
add_dependencies(klondike_assets klondike_fonts)

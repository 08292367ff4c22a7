# quorvane_embed_fonts(TARGET): the desktop program's fonts, cut down to the characters of its own
# texts from the Debian font packages at build time (fontTools and FreeType's Python binding,
# python3-fonttools and python3-freetype), as the Qt
# resources :/fonts/interface.ttf and :/fonts/field.ttf.
find_program(QUORVANE_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QUORVANE_FONT_PYTHON NAMES python3 REQUIRED)
execute_process(COMMAND ${QUORVANE_FONT_PYTHON} -c "import fontTools.subset, freetype"
                RESULT_VARIABLE quorvane_font_modules_missing OUTPUT_QUIET ERROR_QUIET)
if(quorvane_font_modules_missing)
  message(FATAL_ERROR "${QUORVANE_FONT_PYTHON} cannot import fontTools and freetype: install python3-fonttools python3-freetype")
endif()

find_file(QUORVANE_CJK_FONT wqy-zenhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QUORVANE_LATIN_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVANE_CJK_FONT OR NOT QUORVANE_LATIN_FONT)
  message(FATAL_ERROR "the embedded fonts are made from fonts-wqy-zenhei and fonts-dejavu-core: install both")
endif()

# Every text the windows show: the window definitions, the code lists and captions of the core,
# the messages of the program frame.
file(GLOB quorvane_text_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/forms/*.cpp ${PROJECT_SOURCE_DIR}/forms/*.hpp ${PROJECT_SOURCE_DIR}/forms/*.hpp.in
  ${PROJECT_SOURCE_DIR}/generator/*.cpp ${PROJECT_SOURCE_DIR}/generator/*.hpp
  ${PROJECT_SOURCE_DIR}/shell/*.cpp ${PROJECT_SOURCE_DIR}/shell/*.hpp
)
set(quorvane_font_script ${CMAKE_CURRENT_LIST_DIR}/make_subset_fonts.py)

# quorvane_cut_fonts(DIR): the rule that writes DIR/interface.ttf and DIR/field.ttf.
function(quorvane_cut_fonts dir)
  set(fonts ${dir}/interface.ttf ${dir}/field.ttf)
  add_custom_command(
    OUTPUT ${fonts}
    COMMAND ${QUORVANE_FONT_PYTHON} ${quorvane_font_script} ${dir}
            ${QUORVANE_CJK_FONT} ${QUORVANE_LATIN_FONT} ${quorvane_text_sources}
    DEPENDS ${quorvane_font_script} ${QUORVANE_CJK_FONT} ${QUORVANE_LATIN_FONT} ${quorvane_text_sources}
    COMMENT "Cutting the embedded fonts down to the program's texts"
    VERBATIM
  )
endfunction()

function(quorvane_embed_fonts target)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
  set(fonts ${dir}/interface.ttf ${dir}/field.ttf)
  quorvane_cut_fonts(${dir})
  # Uncompressed: the program hands the faces to FreeType where they lie.
  qt_add_resources(${target} quorvane_fonts PREFIX /fonts BASE ${dir} FILES ${fonts} OPTIONS -no-compress)
endfunction()

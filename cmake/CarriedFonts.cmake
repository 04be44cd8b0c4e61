# The Windows program carries the fonts the Linux build uses, in a "fonts" folder beside it, and
# loads them at start: a Windows without them may have only a bitmap face of the design's name
# and no sans-serif for its own dialog font. Where they are not found the program is built without
# them and uses the system's scalable faces.
set(QUORELLE_CARRIED_FONTS_DIR "" CACHE PATH "Folder holding the Liberation Sans fonts to carry beside the Windows program")
if(NOT QUORELLE_CARRIED_FONTS_DIR)
    find_path(QUORELLE_LIBERATION_DIR LiberationSans-Regular.ttf
        PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(QUORELLE_LIBERATION_DIR)
        set(QUORELLE_CARRIED_FONTS_DIR ${QUORELLE_LIBERATION_DIR})
    endif()
endif()

set(QUORELLE_CARRIED_FONTS)
if(QUORELLE_CARRIED_FONTS_DIR)
    foreach(style Regular Bold Italic BoldItalic)
        list(APPEND QUORELLE_CARRIED_FONTS ${QUORELLE_CARRIED_FONTS_DIR}/LiberationSans-${style}.ttf)
    endforeach()
    # Their licence, the SIL Open Font License, goes with them.
    find_file(QUORELLE_CARRIED_FONTS_LICENCE copyright
        PATHS /usr/share/doc/fonts-liberation2 /usr/share/doc/fonts-liberation ${QUORELLE_CARRIED_FONTS_DIR}
        NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    message(STATUS "Fonts carried beside the program: ${QUORELLE_CARRIED_FONTS_DIR}")
else()
    message(STATUS "No Liberation Sans found to carry beside the program (QUORELLE_CARRIED_FONTS_DIR)")
endif()

# quorelle_carry_fonts(TARGET) puts the carried fonts beside TARGET in the build tree, so that it
# runs there as installed.
function(quorelle_carry_fonts target)
    if(QUORELLE_CARRIED_FONTS)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/fonts
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QUORELLE_CARRIED_FONTS} $<TARGET_FILE_DIR:${target}>/fonts
            VERBATIM)
    endif()
endfunction()

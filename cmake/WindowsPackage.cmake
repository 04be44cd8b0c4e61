# The Windows package: the program in a folder of its own with what it needs beside it (Qt's
# DLLs, the platform, style and image plugins, the compiler's runtime DLLs, the carried fonts),
# as a zip and as an installer made with NSIS that installs for the user alone, without
# administrator rights, with a Start-menu entry and an uninstaller.
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION . RENAME COPYING.txt)
if(QUORELLE_CARRIED_FONTS)
    install(FILES ${QUORELLE_CARRIED_FONTS} DESTINATION fonts)
    if(QUORELLE_CARRIED_FONTS_LICENCE)
        install(FILES ${QUORELLE_CARRIED_FONTS_LICENCE} DESTINATION fonts RENAME LICENCE-Liberation.txt)
    endif()
endif()

# With MinGW the import tables are read with its objdump; other Windows builds gather the DLLs
# with Qt's own windeployqt.
if(MINGW AND CMAKE_OBJDUMP)
    set(deploy_dirs $<TARGET_FILE_DIR:Qt6::Core>)
    foreach(runtime libstdc++-6.dll libwinpthread-1.dll libgcc_s_seh-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
            OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${runtime_path}")
            get_filename_component(runtime_dir "${runtime_path}" DIRECTORY)
            get_filename_component(runtime_dir "${runtime_dir}" REALPATH)
            list(APPEND deploy_dirs ${runtime_dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES deploy_dirs)
    set(deploy_plugins)
    foreach(pair platforms:QWindowsIntegrationPlugin styles:QWindowsVistaStylePlugin
            imageformats:QGifPlugin imageformats:QICOPlugin imageformats:QJpegPlugin)
        string(REPLACE ":" ";" pair "${pair}")
        list(GET pair 0 folder)
        list(GET pair 1 plugin)
        if(TARGET Qt6::${plugin})
            list(APPEND deploy_plugins ${folder} $<TARGET_FILE:Qt6::${plugin}>)
        endif()
    endforeach()
    install(CODE "set(QUORELLE_DEPLOY_PROGRAM \"$<TARGET_FILE_NAME:quorelle>\")
        set(QUORELLE_DEPLOY_PLUGINS \"${deploy_plugins}\")
        set(QUORELLE_DEPLOY_DIRS \"${deploy_dirs}\")
        set(QUORELLE_DEPLOY_OBJDUMP \"${CMAKE_OBJDUMP}\")
        set(QUORELLE_DEPLOY_STRIP \"${CMAKE_STRIP}\")")
    install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/DeployWindowsDlls.cmake)
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME quorelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorelle Works")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Picks numbers for a 6-from-49 lotto game")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorelle)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorelle)
set(CPACK_NSIS_DISPLAY_NAME Quorelle)
set(CPACK_NSIS_PACKAGE_NAME Quorelle)
set(CPACK_NSIS_URL_INFO_ABOUT ${QUORELLE_HELP_WEBSITE})
set(CPACK_NSIS_CONTACT ${QUORELLE_CONTACT_MAIL})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_PROGRAM_EXE quorelle.exe)
set(CPACK_NSIS_PROGRAM_ICON ${PROJECT_SOURCE_DIR}/packaging/icons/quorelle.ico)
# The installer script is the package's own (packaging/windows/NSIS.template.in): a 64-bit
# installer for the user alone, where CPack's own makes a 32-bit one that asks for an administrator.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)

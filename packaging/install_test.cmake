# Installs the build into a fresh folder and checks what lands where: the programs, the help file
# where the installed game looks for it, the compressed manual pages, the menu entry, the icons
# and the software-centre metadata, the last two also through their validators when present.
#
# cmake -DBUILD_DIR=... -DSTAGE=... -DGAMESDIR=... -DRELATIVE_DATA_DIR=... -DINSTALL_DATA_DIR=...
#       -DPREFIX=... -DDATADIR=... -DMANDIR=... -P install_test.cmake

# Reports a missing file and goes on, so that one run lists every fault.
function(expect_file path what)
    if(NOT EXISTS ${path} OR IS_DIRECTORY ${path})
        message(SEND_ERROR "no ${what}: ${path}")
    endif()
endfunction()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(program menrak menrak-engine pbrain-menrak)
    expect_file(${STAGE}/${GAMESDIR}/${program} "program")
endforeach()
file(READ_SYMLINK ${STAGE}/${GAMESDIR}/pbrain-menrak target)
if(NOT target STREQUAL "menrak-engine")
    message(SEND_ERROR "pbrain-menrak points at '${target}'")
endif()

# The game looks beside itself, then at the relative folder, then at the absolute one, both
# compiled into it: each must name the folder the help file is installed to.
expect_file(${STAGE}/${GAMESDIR}/${RELATIVE_DATA_DIR}/Tarvo.hlp
            "help file in the folder relative to the program")
string(REGEX REPLACE "^${PREFIX}/" "" data_dir_in_prefix "${INSTALL_DATA_DIR}")
expect_file(${STAGE}/${data_dir_in_prefix}/Tarvo.hlp "help file in ${INSTALL_DATA_DIR}")

find_program(GZIP gzip)
foreach(page menrak.6.gz menrak-engine.6.gz pbrain-menrak.6.gz)
    set(path ${STAGE}/${MANDIR}/man6/${page})
    execute_process(COMMAND ${GZIP} -t ${path} RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "no compressed manual page: ${path}")
    endif()
endforeach()

foreach(size 32x32 48x48 64x64 128x128 256x256)
    expect_file(${STAGE}/${DATADIR}/icons/hicolor/${size}/apps/menrak.png "${size} icon")
endforeach()
expect_file(${STAGE}/${DATADIR}/icons/hicolor/scalable/apps/menrak.svg "scalable icon")

set(desktop ${STAGE}/${DATADIR}/applications/menrak.desktop)
set(metainfo ${STAGE}/${DATADIR}/metainfo/org.menrak.menrak.metainfo.xml)
expect_file(${desktop} "desktop entry")
expect_file(${metainfo} "metainfo file")

# The validators print warnings with a zero status, so any output counts as a failure.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop} RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(SEND_ERROR "desktop-file-validate: ${output}")
    endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${metainfo}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR output MATCHES "(^|\n)[EWIP]: ")
        message(SEND_ERROR "appstreamcli validate: ${output}")
    endif()
endif()

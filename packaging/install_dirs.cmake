# Where an installation puts the programs and their data. Included before the programs are
# defined, so that the game can be told where its help file lives.
include(GNUInstallDirs)

if(UNIX AND NOT APPLE)
    # Games and their static data go to the games folders of the file system hierarchy
    # (/usr/games and /usr/share/games/menrak in the package).
    set(MENRAK_INSTALL_GAMESDIR games CACHE PATH "Folder of the programs, under the prefix")
    set(MENRAK_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/menrak
        CACHE PATH "Folder of the help file, under the prefix")
else()
    set(MENRAK_INSTALL_GAMESDIR ${CMAKE_INSTALL_BINDIR} CACHE PATH
        "Folder of the programs, under the prefix")
    set(MENRAK_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/menrak
        CACHE PATH "Folder of the help file, under the prefix")
endif()

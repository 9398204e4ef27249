# Where an installed system puts its files (the usual folders under the
# prefix), and the rules that put them there.
include(GNUInstallDirs)
set(MENURUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/menurun)

# An installed editor finds the installed start-up picture from its own
# folder, wherever the prefix lies.
file(RELATIVE_PATH data_from_programs ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/menurun)
target_compile_definitions(menu_editor PRIVATE MENURUN_DATA_FROM_PROGRAM="${data_from_programs}")

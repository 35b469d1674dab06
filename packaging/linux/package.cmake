# The Linux program and its package.
include(GNUInstallDirs)
install(TARGETS winding-length DESTINATION "${CMAKE_INSTALL_BINDIR}")

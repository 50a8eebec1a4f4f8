# Run by cpack after it has made the package (CPACK_POST_BUILD_SCRIPTS):
# takes out the postinst and postrm that call ldconfig. CPack's DEB generator
# writes them for any shared object under /usr/lib/<folder>/, with no setting
# to stop it, and the package's only one is quorix-cli-png.so, a private
# module that quorix-cli loads by its path: ldconfig's cache never lists it.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build "${tree}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()

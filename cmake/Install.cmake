include(CMakePackageConfigHelpers)

install(TARGETS KELMProtobuf EXPORT KELMProtobufTargets)

# Each schema lies beside its header, so one include path serves the compiler and protoc.
install(DIRECTORY frame/include/ DESTINATION ${KELM_INSTALL_INCLUDEDIR})
foreach(schema IN LISTS KELM_SCHEMAS)
  cmake_path(GET schema PARENT_PATH area)
  install(FILES ${KELM_SCHEMA_DIR}/${schema}.proto ${KELM_GENERATED_DIR}/${schema}.pb.h
          DESTINATION ${KELM_INSTALL_INCLUDEDIR}/${area})
endforeach()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/KELMProtobuf)
install(EXPORT KELMProtobufTargets NAMESPACE KELM:: DESTINATION ${package_dir})
write_basic_package_version_file(KELMProtobufConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/KELMProtobufConfig.cmake cmake/RequireProtobuf.cmake
              ${PROJECT_BINARY_DIR}/KELMProtobufConfigVersion.cmake
        DESTINATION ${package_dir})

# Paths relative to the .pc file stay right under `cmake --install --prefix`.
file(RELATIVE_PATH pc_to_includedir
     ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR}/KELMProtobuf)
configure_file(cmake/KELMProtobuf.pc.in KELMProtobuf.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/KELMProtobuf.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

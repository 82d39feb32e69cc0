# The shared library: the frame, and one generated unit for each schema.

set(KELM_SCHEMA_DIR ${PROJECT_SOURCE_DIR}/schemas)
set(KELM_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(KELM_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/KELMProtobuf)

# Runs protoc with OPTIONS over all schemas under `schema_dir`, and sets `sources`
# to what it writes into `output_dir`.
function(kelm_compile_schemas sources schema_dir output_dir)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "OPTIONS;DEPENDS")
  list(TRANSFORM KELM_SCHEMAS REPLACE "(.+)" "${schema_dir}/\\1.proto" OUTPUT_VARIABLE protos)
  list(TRANSFORM KELM_SCHEMAS REPLACE "(.+)" "${output_dir}/\\1.pb.h" OUTPUT_VARIABLE headers)
  list(TRANSFORM KELM_SCHEMAS REPLACE "(.+)" "${output_dir}/\\1.pb.cc" OUTPUT_VARIABLE units)
  file(MAKE_DIRECTORY ${output_dir})
  set(command $<TARGET_FILE:protobuf::protoc> ${arg_OPTIONS} ${protos})
  add_custom_command(
    OUTPUT ${headers} ${units}
    COMMAND ${CMAKE_COMMAND} "-Dprotoc_command=${command}"
            -P ${PROJECT_SOURCE_DIR}/cmake/RunProtoc.cmake
    DEPENDS ${protos} ${arg_DEPENDS}
    COMMENT "Generating code from the schemas"
    VERBATIM)
  set(${sources} ${units} PARENT_SCOPE)
endfunction()

# Lets calls inside a library be direct, or inlined. The benchmark's peer gets the same.
function(kelm_bind_calls_locally target)
  set_target_properties(${target} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
endfunction()

kelm_compile_schemas(units ${KELM_SCHEMA_DIR} ${KELM_GENERATED_DIR}
  OPTIONS --proto_path=${KELM_SCHEMA_DIR} --plugin=protoc-gen-kelm=$<TARGET_FILE:kelm_generator>
          --kelm_out=${KELM_GENERATED_DIR}
  DEPENDS kelm_generator)

add_library(KELMProtobuf SHARED
  frame/check.cc
  frame/fields/enumeration.cc
  frame/operations/lifecycle.cc
  frame/operations/merge.cc
  frame/operations/serialize.cc
  frame/unit.cc
  frame/wire/input.cc
  frame/wire/utf8.cc
  frame/wire/writer.cc
  ${units})
add_library(KELM::Protobuf ALIAS KELMProtobuf)

set(exports ${PROJECT_SOURCE_DIR}/cmake/exports.map)
set_target_properties(KELMProtobuf PROPERTIES
  EXPORT_NAME Protobuf
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}
  CXX_VISIBILITY_PRESET hidden
  LINK_DEPENDS ${exports})
kelm_bind_calls_locally(KELMProtobuf)

target_compile_features(KELMProtobuf INTERFACE cxx_std_17)
target_include_directories(KELMProtobuf
  PUBLIC
    $<BUILD_INTERFACE:${KELM_GENERATED_DIR}>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/frame/include>
    $<INSTALL_INTERFACE:${KELM_INSTALL_INCLUDEDIR}>
  PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(KELMProtobuf PUBLIC protobuf::libprotobuf PRIVATE Threads::Threads)
target_link_options(KELMProtobuf
  PRIVATE
    LINKER:--version-script=${exports}
    # The runtime keeps pointers into the library and cannot forget them, so dlclose must not unmap.
    LINKER:-z,nodelete
  INTERFACE
    # A program that only looks types up by name refers to no symbol of ours, and --as-needed would
    # drop the library.
    LINKER:--push-state,--no-as-needed,$<TARGET_LINKER_FILE:KELM::Protobuf>,--pop-state)

# Sets `variable` to the sources and headers below the given folders.
function(qb_glob_sources variable)
    set(patterns)
    foreach(folder IN LISTS ARGN)
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Adds the library `qb_<name>`, known to its users as `qb::<name>`, from the given sources.
function(qb_add_library name)
    add_library(qb_${name} ${ARGN})
    add_library(qb::${name} ALIAS qb_${name})
    set_target_properties(qb_${name} PROPERTIES
        EXPORT_NAME ${name} VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    target_compile_features(qb_${name} PUBLIC cxx_std_20)
    target_include_directories(qb_${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
endfunction()

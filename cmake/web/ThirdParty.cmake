# Recast/Detour/DetourCrowd and zlib for the browser build, compiled from the source folders
# given (QB_RECAST_SOURCE_DIR, QB_ZLIB_SOURCE_DIR). Where a folder is not given, the same
# versions Debian's packages hold are fetched from their upstream repositories.
include(FetchContent)

if(NOT QB_RECAST_SOURCE_DIR)
  FetchContent_Declare(qb_recast_src GIT_REPOSITORY https://github.com/recastnavigation/recastnavigation.git
                       GIT_TAG e75adf86f91eb3082220085e42dda62679f9a3ea)
  FetchContent_Populate(qb_recast_src)
  set(QB_RECAST_SOURCE_DIR ${qb_recast_src_SOURCE_DIR})
endif()
if(NOT QB_ZLIB_SOURCE_DIR)
  FetchContent_Declare(qb_zlib_src GIT_REPOSITORY https://github.com/madler/zlib.git GIT_TAG v1.2.13)
  FetchContent_Populate(qb_zlib_src)
  set(QB_ZLIB_SOURCE_DIR ${qb_zlib_src_SOURCE_DIR})
endif()
foreach(part Recast Detour DetourCrowd)
  if(NOT EXISTS ${QB_RECAST_SOURCE_DIR}/${part}/Include)
    message(FATAL_ERROR "QB_RECAST_SOURCE_DIR='${QB_RECAST_SOURCE_DIR}' has no ${part}/Include")
  endif()
endforeach()
if(NOT EXISTS ${QB_ZLIB_SOURCE_DIR}/zlib.h)
  message(FATAL_ERROR "QB_ZLIB_SOURCE_DIR='${QB_ZLIB_SOURCE_DIR}' has no zlib.h")
endif()

file(GLOB qb_recast_sources ${QB_RECAST_SOURCE_DIR}/Recast/Source/*.cpp
  ${QB_RECAST_SOURCE_DIR}/Detour/Source/*.cpp ${QB_RECAST_SOURCE_DIR}/DetourCrowd/Source/*.cpp)
add_library(qb_recast STATIC ${qb_recast_sources})
target_include_directories(qb_recast SYSTEM PUBLIC ${QB_RECAST_SOURCE_DIR}/Recast/Include
  ${QB_RECAST_SOURCE_DIR}/Detour/Include ${QB_RECAST_SOURCE_DIR}/DetourCrowd/Include)
target_compile_options(qb_recast PRIVATE -w)

file(GLOB qb_zlib_sources ${QB_ZLIB_SOURCE_DIR}/*.c)
add_library(qb_zlib STATIC ${qb_zlib_sources})
target_include_directories(qb_zlib SYSTEM PUBLIC ${QB_ZLIB_SOURCE_DIR})
target_compile_definitions(qb_zlib PRIVATE HAVE_UNISTD_H)
target_compile_options(qb_zlib PRIVATE -w)

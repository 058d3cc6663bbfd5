# The designer files built into the game (src/content/BuiltInDesign.h): played when a data
# folder's own copy is refused, so a broken file never leaves the game without its screens.
#
#   include(cmake/BuiltInDesign.cmake)
#   qb_built_in_design(${PROJECT_SOURCE_DIR}/data design_cpp)   # a generated .cpp
#   target_sources(qb_content PRIVATE ${design_cpp})
#
# The source is made at configure time and again whenever one of the files changes.
function(qb_built_in_design data out)
  set(text "#include \"content/BuiltInDesign.h\"\n\nstd::string_view builtInDesignText(std::string_view name) {\n")
  foreach(name skins.json ui/gameplay.json cues.json tunables.json)
    file(READ ${data}/${name} content)
    string(FIND "${content}" ")qbdata\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${data}/${name}: holds )qbdata\", which ends the text it is built into")
    endif()
    string(APPEND text "    if (name == \"${name}\") return R\"qbdata(${content})qbdata\";\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data}/${name})
  endforeach()
  string(APPEND text "    return {};\n}\n")
  set(file ${CMAKE_BINARY_DIR}/generated/BuiltInDesign.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# cmake -DFOLDER=<folder> -DNAMES=<a,b,...> -DOUTPUT=<file.cpp> -P EmbedTexts.cmake
# Writes the definition of BundleText (pack/bundle_texts.h): each named file
# of FOLDER as a raw string literal.
set(delimiter "menurun_text")
string(REPLACE "," ";" NAMES "${NAMES}")
set(entries "")
foreach(name ${NAMES})
  file(READ ${FOLDER}/${name} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${FOLDER}/${name} holds the text that ends its literal: )${delimiter}\"")
  endif()
  string(APPEND entries "    {\"${name}\", R\"${delimiter}(${text})${delimiter}\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Made by the build from the files of resources/bundle/; edit those.
#include \"pack/bundle_texts.h\"

#include <utility>

std::string_view BundleText(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
${entries}  };
  for (const auto& [known, text] : kTexts)
    if (known == name) return text;
  return {};
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

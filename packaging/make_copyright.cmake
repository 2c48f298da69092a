# Writes the package's copyright file: the stanzas of copyright.in, then the full text of each
# licence that Debian does not ship in /usr/share/common-licenses.
#   cmake -DSOURCE=<copyright.in> -DLICENSES=<folder> -DOUTPUT=<file> -P make_copyright.cmake
file(READ ${SOURCE} text)
foreach(name CC-BY-SA-4.0 OFL-1.1 Bitstream-Vera LicenseRef-Symbola)
  file(READ ${LICENSES}/${name}.txt body)
  string(STRIP "${body}" body)
  # Every line indented by one space; an empty line is a lone " .".
  string(REGEX REPLACE "[ \t]+\n" "\n" body "${body}")
  string(REPLACE "\n" "\n " body "${body}")
  string(REPLACE "\n \n" "\n .\n" body "${body}")
  string(REPLACE "\n \n" "\n .\n" body "${body}")
  string(APPEND text "\nLicense: ${name}\n ${body}\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Run by embed_file: writes OUTPUT, a C++ source that holds the bytes of INPUT as SYMBOL.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
file(WRITE ${OUTPUT}
     "#include <string_view>\n"
     "namespace {\nconst char Bytes[] = {${bytes}};\n}\n"
     "extern const std::string_view ${SYMBOL};\n"
     "const std::string_view ${SYMBOL}(Bytes, sizeof Bytes);\n")

// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tagwright::testing {

// A zip archive made in the test, member by member, deflated at the strongest level.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& members) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tagwright-zip-" + std::to_string(::getpid()) + ".zip");
    std::filesystem::remove(path);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (archive == nullptr) throw std::runtime_error("zip_open failed");
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        if (index < 0) throw std::runtime_error("zip_file_add failed");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
    std::ifstream file(path, std::ios::binary);
    std::string zipped((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return zipped;
}

// A DOCX package of the given document.xml body content and styles.xml (and other parts).
inline std::string MakeDocx(const std::string& body, const std::string& styles = {},
                            std::vector<std::pair<std::string, std::string>> extra = {}) {
    const std::string ns = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                           R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                           R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
                           R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")";
    extra.emplace_back("word/document.xml", "<?xml version=\"1.0\"?><w:document" + ns + "><w:body>" + body +
                                                "</w:body></w:document>");
    if (!styles.empty()) extra.emplace_back("word/styles.xml", "<w:styles" + ns + ">" + styles + "</w:styles>");
    return MakeZip(extra);
}

// The namespace declarations of an ODF document element.
inline const char* OdfNamespaces() {
    return R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
           R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
           R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
           R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
           R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
           R"( xmlns:xlink="http://www.w3.org/1999/xlink")";
}

// A flat ODT document of the given automatic styles and body text content.
inline std::string MakeFlatOdt(const std::string& styles, const std::string& body) {
    return std::string("<?xml version=\"1.0\"?><office:document") + OdfNamespaces() +
           "><office:automatic-styles>" + styles + "</office:automatic-styles><office:body><office:text>" + body +
           "</office:text></office:body></office:document>";
}

}  // namespace tagwright::testing

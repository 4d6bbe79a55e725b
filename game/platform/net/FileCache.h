#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Sprite.h"

namespace game {

// The download cache: "FileCache" in the app's persistent data folder holds the index "fileDir"
// (compact JSON: web address -> file name) and the folder "files" of downloaded bodies, each
// under a new GUID name. A picture is fetched once per address and found on disk afterwards.
// Nothing is kept in memory: every operation reads the index, every store writes it.
//
// The cache trusts nothing it reads back: an index that is not a JSON object of texts counts as
// empty, and only names of GUID form ever become paths. The index is replaced atomically, and a
// save deletes the regular files of "files" it does not name, nothing else.
class FileCache {
  public:
    using Index = std::map<std::string, std::string>;

    // Both folders are created when missing.
    static std::string fileCacheRoot();
    static std::filesystem::path fileDir();
    static std::string filesRoot();

    static Index fileDic();
    // Writes the index, then deletes every stored file it does not name.
    static void setFileDic(const Index& index);

    // Stores the bytes under a new name and returns the file's full path (empty, logged, when it
    // cannot be written). A non-empty body is indexed under the address, replacing (and so
    // deleting) an older file; an empty one is not indexed and goes at the next save.
    static std::string Set(const std::string& url, std::span<const uint8_t> bytes);

    // The path of the address's file: at once when it is on disk, else after its download.
    // An empty address, or a download that fails, calls nothing back (the failure is logged);
    // without a callback nothing is downloaded or stored.
    static void Get(const std::string& url, std::function<void(const std::string& path)> callback);
    // The same, then the whole file.
    static void GetBytes(const std::string& url,
                         std::function<void(const std::vector<uint8_t>& bytes)> callback);
    // The same, decoded (PNG or JPEG); a picture that does not decode calls nothing back.
    static void GetTexture(const std::string& url,
                           std::function<void(engine::SpriteRef texture)> callback);
    // The same as a sprite over the whole texture, its pivot at the lower left corner.
    static void GetSprite(const std::string& url,
                          std::function<void(engine::SpriteRef sprite)> callback);

    // The index of a text: a JSON object whose members are texts of GUID form; anything else
    // gives an empty index (a text that is no such object) or is left out (a member), logged.
    static Index ReadIndex(std::string_view text);
    // A new GUID's 36-character form: 8-4-4-4-12 lower-case hexadecimal digits.
    static bool IsFileName(std::string_view name);
    static std::string NewFileName();
};

}  // namespace game

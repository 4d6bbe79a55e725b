/*
 * Keeps downloaded bodies on disk and finds them again by web address through a JSON index. The
 * getters form a chain: GetSprite builds on GetTexture, that on GetBytes, and that on Get, which
 * answers from disk or downloads and stores through Set. Set writes the body first and the index
 * second, and saving the index also sweeps out the files it no longer names. The state shared
 * between calls is what lies on disk, so each lookup or store reads the index file afresh.
 */
#include "game/platform/net/FileCache.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/media/PictureDecoder.h"
#include "game/platform/net/WebRequestHelper.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/services/PlatformServices.h"

namespace game {
namespace fs = std::filesystem;
namespace {

// A folder that already exists is no error here; when creation fails the path is still returned,
// and the failure shows again when a file in it is opened.
std::string EnsureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        engine::Log::Error("FileCache: cannot create " + folder.string() + ": " + error.message());
    return folder.string();
}

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target and renames over it, so the file is always whole: the old or the new.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    // The temporary file lies in the same folder as the target, which keeps the rename within one
    // file system.
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk shows up in the check below, before the
        // rename could put a cut-off file in place.
        out.close();
        if (!out) {
            engine::Log::Error("FileCache: cannot write " + temporary.string());
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        engine::Log::Error("FileCache: cannot replace " + path.string() + ": " + error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

std::string FileCache::fileCacheRoot() {
    return EnsureFolder(fs::path(platform::PersistentDataPath()) / "FileCache");
}

fs::path FileCache::fileDir() {
    return fs::path(fileCacheRoot()) / "fileDir";
}

std::string FileCache::filesRoot() {
    return EnsureFolder(fs::path(fileCacheRoot()) / "files");
}

// The dashes sit at 8, 13, 18 and 23, giving 8+1+4+1+4+1+4+1+12 = 36 characters. No slash, dot or
// capital passes, so a name joined to the files folder cannot lead out of it.
bool FileCache::IsFileName(std::string_view name) {
    if (name.size() != 36) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Relies on NewText giving 32 lower-case hexadecimal digits without dashes: the last cut takes
// digits 20 to 31, and IsFileName would drop any other form when the index is next read.
std::string FileCache::NewFileName() {
    std::string hex = engine::Guid::NewText();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

FileCache::Index FileCache::ReadIndex(std::string_view text) {
    Index index;
    platform::Json json;
    try {
        json = platform::ParseJson(text);
    } catch (const platform::JsonError& e) {
        engine::Log::Error(std::string("FileCache: index unreadable, taken as empty: ") + e.what());
        return index;
    }
    // A JSON null counts as an empty index without a log line, unlike the other non-objects below.
    if (json.is_null()) return index;
    if (!json.is_object()) {
        engine::Log::Error("FileCache: index is not a JSON object, taken as empty");
        return index;
    }
    for (const auto& [url, name] : json.items()) {
        // The type is tested first because get_ref throws on a value that is not a text; one bad
        // member costs only its own entry.
        if (name.is_string() && IsFileName(name.get_ref<const std::string&>())) {
            index[url] = name.get<std::string>();
        } else {
            engine::Log::Warning("FileCache: index entry of " + url + " is no file name, left out");
        }
    }
    return index;
}

FileCache::Index FileCache::fileDic() {
    fs::path file = fileDir();
    std::error_code error;
    // A missing index is the normal state before the first store, so it gives an empty one without
    // logging.
    if (!fs::exists(file, error)) return {};
    std::string text;
    if (!ReadFile(file, text)) {
        engine::Log::Error("FileCache: cannot read " + file.string() + ", taken as empty");
        return {};
    }
    return ReadIndex(text);
}

void FileCache::setFileDic(const Index& index) {
    platform::Json json = platform::Json::object();
    for (const auto& [url, name] : index)
        json[url] = name;
    // Files are deleted only once the index that no longer names them is safely written.
    if (!WriteFileAtomically(fileDir(), platform::WriteJson(json))) return;

    // The index is keyed by address, while the sweep has to look files up by name.
    std::set<std::string> named;
    for (const auto& [url, name] : index)
        named.insert(name);
    std::error_code error;
    // When the folder cannot be opened the iterator equals the end, so the loop is skipped and the
    // error is logged after it.
    for (const fs::directory_entry& entry : fs::directory_iterator(filesRoot(), error)) {
        std::error_code kind;
        // symlink_status does not follow links, so a link is skipped like a folder, even if it
        // points to a regular file.
        if (!fs::is_regular_file(entry.symlink_status(kind))) continue;
        if (!named.contains(entry.path().filename().string())) fs::remove(entry.path(), kind);
    }
    if (error) engine::Log::Error("FileCache: cannot list " + filesRoot() + ": " + error.message());
}

std::string FileCache::Set(const std::string& url, std::span<const uint8_t> bytes) {
    std::string name = NewFileName();
    fs::path path = fs::path(filesRoot()) / name;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            engine::Log::Error("FileCache: cannot write " + path.string());
            return {};
        }
    }
    // The body is complete on disk before the index names it. If saving the index fails, the file
    // and the returned path still serve this call, but the next Get downloads again.
    if (!bytes.empty()) {
        Index index = fileDic();
        index[url] = name;
        setFileDic(index);
    }
    return path.string();
}

void FileCache::Get(const std::string& url, std::function<void(const std::string& path)> callback) {
    if (url.empty()) return;
    Index index = fileDic();
    auto it = index.find(url);
    if (it != index.end()) {
        fs::path path = fs::path(filesRoot()) / it->second;
        std::error_code error;
        // An indexed file that has vanished from disk falls through to the download, whose Set
        // then replaces the stale entry.
        if (fs::is_regular_file(path, error)) {
            if (callback) callback(path.string());
            return;
        }
    }
    // Address and callback are captured by value, since the answer arrives after this call has
    // returned.
    WebRequestHelper::Get(url, [url, callback](const engine::HttpRequest& request) {
        if (!callback) return;
        // An error page is no picture: it is neither stored nor handed on.
        if (request.failed()) return;
        std::string path = Set(url, request.body());
        // An empty path means the body could not be written. An empty body still yields a path, to
        // a file of zero bytes that is not indexed.
        if (!path.empty()) callback(path);
    });
}

void FileCache::GetBytes(const std::string& url,
                         std::function<void(const std::vector<uint8_t>& bytes)> callback) {
    Get(url, [callback](const std::string& path) {
        std::string text;
        if (!ReadFile(path, text)) {
            engine::Log::Error("FileCache: cannot read " + path);
            return;
        }
        // Converting each char to uint8_t keeps its bit pattern: a char of -1 becomes 255.
        if (callback) callback(std::vector<uint8_t>(text.begin(), text.end()));
    });
}

void FileCache::GetTexture(const std::string& url,
                           std::function<void(engine::SpriteRef texture)> callback) {
    GetBytes(url, [url, callback](const std::vector<uint8_t>& bytes) {
        engine::SpriteRef texture = engine::DecodePicture(bytes);
        if (!texture) {
            engine::Log::Error("FileCache: " + url + " is no picture");
            return;
        }
        if (callback) callback(std::move(texture));
    });
}

void FileCache::GetSprite(const std::string& url,
                          std::function<void(engine::SpriteRef sprite)> callback) {
    GetTexture(url, [callback](engine::SpriteRef texture) {
        // The dereference relies on GetTexture, which calls back only with a decoded picture.
        if (callback) callback(engine::Sprite::Over(*texture, {0, 0}));
    });
}

}  // namespace game

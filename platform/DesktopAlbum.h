#pragma once
// The desktop's photo album: PNG files in the user's pictures folder, in an app sub-folder.
//
// The pictures folder is $XDG_PICTURES_DIR when that is an absolute path, else the
// XDG_PICTURES_DIR line of the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, default
// ~/.config/user-dirs.dirs), else ~/Pictures. Every save gets a new name and never replaces a
// file: the bytes go to a temporary file in the album folder, which is synced and then renamed
// to a free name without replacing anything. A failed step removes the temporary file, so the
// album never holds half a picture.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/SDKDefine.h"

namespace SDK {

class DesktopAlbum {
public:
    static constexpr const char* kSubFolder = "Hueberry";

    // The album folder (pictures folder / app sub-folder); none without a home folder.
    static std::optional<std::filesystem::path> Folder();

    // The picture folder named by a user-dirs file's text ("$HOME/..." or an absolute path in
    // double quotes); none when the text names none.
    static std::optional<std::filesystem::path> PicturesFolderFromUserDirs(std::string_view text,
                                                                           std::string_view home);

    struct Outcome {
        SavePhotoResult result = SavePhotoResult::Failed;
        std::filesystem::path file;  // the saved file on success
    };
    // Saves into the folder (created when missing). Permission refused at any step answers
    // Failed_AccessRestrict; any other failure (read-only file system, full disk, ...) Failed.
    static Outcome Save(const std::filesystem::path& folder, std::span<const uint8_t> png);

    // The error kind a failed step's errno gives.
    static SavePhotoResult ResultForErrno(int err);
};

}  // namespace SDK

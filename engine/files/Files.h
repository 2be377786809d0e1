#pragma once
// Resources found by bare file name in a search path, and the app's private writable folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    static Files& instance();

    // Folders searched in order for a bare file name.
    void addFolder(const std::string& dir);
    void setFolders(std::vector<std::string> dirs);
    const std::vector<std::string>& folders() const { return folders_; }

    // Full path of a resource, or empty when no search path holds it. Names that try to
    // leave the search folders (absolute paths, "..") are refused.
    std::string resolve(const std::string& name) const;
    std::optional<std::vector<std::uint8_t>> readResource(const std::string& name) const;
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

    // The app's private writable folder, ending without a slash. Hosts set it (desktop: the
    // user's data folder for the app; tests: a temporary folder).
    void setSaveFolder(const std::string& dir) { saveFolder_ = dir; }
    const std::string& saveFolder() const { return saveFolder_; }

    // Writes through a temporary file (the target's name, ".tmp-" and six letters or digits)
    // renamed over the target, so a failed or interrupted write never leaves a broken file in
    // place. The temporary files an earlier write of the same target left when it was killed
    // are removed first. Returns whether it worked.
    static bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

private:
    std::vector<std::string> folders_;
    std::string saveFolder_ = "/tmp";
};

}   // namespace engine

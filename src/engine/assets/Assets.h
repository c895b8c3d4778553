#pragma once
// The one assets root everything is read from: <exe dir>/assets by default, or --assets DIR.
//
//   root/Images/<Folder>/   pictures; the sorted file order defines the ids (natural order: "2.png"
//                           before "10.png"), so sprite i of "CardFace3" is the i-th file; an
//                           optional index.json gives nine-slice borders by name:
//                           {"sprites": [{"name": "panel", "slice": [left, top, right, bottom]}]}
//   root/Fonts/             fonts copied at build time from the system packages
//   root/Sound/             sound files, by file name ("btn_click.mp3")
//   root/Prefabs/           templates, "Prefabs/UIWin" -> root/Prefabs/UIWin.json
//   root/Texts/             text tables
//
// A missing folder, file or index is a logged error naming it; the caller gets an empty value.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace engine {

class Assets : public Singleton<Assets> {
  public:
    Assets();

    // <directory of the running executable>/assets.
    static std::string DefaultRoot();

    void SetRoot(std::string root);  // forgets every cached folder
    const std::string& Root() const { return mRoot; }
    std::string Path(std::string_view relative) const;  // root + "/" + relative

    // All sprites of an image folder, in id order. Cached; empty (logged) when the folder is missing.
    // The files are read on first use or by ReadImageFiles, so listing a folder costs no reading.
    const std::vector<Sprite>& Folder(const std::string& folder);
    // Reads every listed folder's files still unread: start-up calls it while the loading bar
    // fills, so that no picture is read from disk later.
    void ReadImageFiles();
    // Sprite `index` of `folder`; an empty sprite (logged) when out of range.
    Sprite SpriteAt(const std::string& folder, int index);
    // "UI/btn_ok" or "CardFace0/12": folder, then the file name without extension.
    Sprite SpriteNamed(const std::string& name);

    std::string SoundPath(const std::string& file) const { return Path("Sound/" + file); }
    std::string FontPath(const std::string& file) const { return Path("Fonts/" + file); }
    // "Prefabs/UIWin" (the ".json" may be left out).
    std::string TemplatePath(const std::string& name) const;
    std::string TextTablePath(const std::string& file) const { return Path("Texts/" + file); }

  private:
    // Borders from the folder's index; a broken index is logged and slices nothing.
    static void ReadBorders(const std::string& indexPath, std::vector<Sprite>& sprites);

    std::string mRoot;
    std::map<std::string, std::vector<Sprite>> mFolders;
};

// Orders file names as people count: digit runs compare by value ("2.png" < "10.png"), the rest
// byte by byte.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace engine

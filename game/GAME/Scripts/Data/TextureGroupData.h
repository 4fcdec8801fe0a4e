#pragma once

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Script.h>
#include <engine/render/Texture2D.h>

#include "GAME/Scripts/Data/TextureGroup.h"

// TextureGroupData: a whole set of labelled example drawings — the histogram recognizer's training
// set, or the test set of a recognition harness. It is a data asset: a template file
// (assets/imagesets/...) whose root object carries this one component, referred to by its asset
// path. The order of `groups` matters: the histogram recognizer reports the group at the position
// of its best score and an earlier group wins a tie.
namespace GAME::Scripts::Data {

class TextureGroupData : public engine::Script<TextureGroupData, engine::Component> {
public:
    template <class V>
    void Fields(V& v) {
        v("groups", groups);
        v("path", path);
    }

    // Development aid: in a development run, replaces `groups` with the PNGs found under `path`
    // (inside the assets folder; a leading "Assets/" is dropped), one group per letter folder
    // ("V/", "I/", ...) in letter order, the images of a folder in file-name order. Files that
    // cannot be read are left out with a console warning. Outside a development run it does
    // nothing.
    void AutoLoad();

    std::vector<TextureGroup> groups;

private:
    std::string path = "Assets/_GAME/Datas/Dataset/Train/";
    std::vector<std::shared_ptr<engine::Texture2D>> _autoLoaded;  // owns what AutoLoad read
};

}  // namespace GAME::Scripts::Data

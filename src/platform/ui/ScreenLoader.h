// Builds interface content (and any other scene objects) from a screen file: panels,
// labels, pictures, buttons, their rectangles, texts, fonts and colours, the behaviours on
// them, the behaviours' wired fields and the buttons' operations. A screen is built by the
// object loader (platform/data/ObjectBuild.h), whose element keys it shares, with the
// interface keys below added. Every name is checked at load: an unknown key, behaviour
// kind, field, operation or object is logged with the file and the path of the object, and
// the rest of the screen is still built.
//
// A screen file is {"objects": [element...]}. Beside the object loader's keys, an element
// may hold:
//   "rect"        [x, y, width, height] in the 1280x720 layout, relative to the parent element
//   "color"       [r, g, b, a]: a plain picture behind the element
//   "sprite", "fillMethod" ("horizontal", "vertical", "radial"), "fillAmount"   the picture
//   "text", "size", "textColor", "align" ("left", "center", "right")        a label
//   "button"      true, or {"interactable": false, "cancel": true} (cancel: the way back that
//                 Escape presses, see UiNavigator); "caption" (+ "captionSize") adds a child
//                 label named <name>Label; "click": "Kind.Operation" or "Kind.Operation(3)"
//                 calls that operation on the first behaviour of that kind in the scene;
//                 "Kind@object.Operation" on the one on that object
//   "grid"        with "repeat": [columns, dx, dy] moves each copy's rect
//   "desktop"     keys laid over the element's own on every platform but the phone's
// Unlike a prefab's, every object field of a screen's behaviour is wired: to the object of
// its own name unless "wire" gives another (null leaves it empty on purpose), looked for
// in the behaviour's own subtree first, then in the whole scene.
#pragma once

#include <memory>
#include <string>

#include "platform/core/BehaviourTypes.h"
#include "platform/core/Scene.h"

namespace nw {

struct ScreenResult {
    bool read = false;  // every file was found and parsed
    int errors = 0;     // problems logged while building and wiring
};

// Several screen files built into one scene, with code-made objects between them; names
// resolve in finish(), across everything built by then, so a file may wire to objects
// of a later file or of code that ran after it.
class ScreenLoad {
public:
    ScreenLoad(Scene& scene, const BehaviourTypes& types);
    ~ScreenLoad();
    void add(const std::string& path, GameObject* parent = nullptr);
    void addText(const std::string& text, const std::string& label, GameObject* parent = nullptr);
    ScreenResult finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One file, built and wired at once. Call it after the code-made objects that the screen's
// behaviours wire to exist.
ScreenResult loadScreen(Scene& scene, const std::string& path, const BehaviourTypes& types,
                        GameObject* parent = nullptr);
// The same from text already in memory; `label` names it in log lines.
ScreenResult loadScreenText(Scene& scene, const std::string& text, const std::string& label,
                            const BehaviourTypes& types, GameObject* parent = nullptr);

}  // namespace nw

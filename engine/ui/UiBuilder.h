#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Image;
class Text;

// Short ways to build UI objects by code (templates, tests). Each new object goes last under
// `parent`, centred on it (anchors and pivot at the middle) unless changed afterwards.
namespace ui {

GameObject& AddRect(GameObject& parent, std::string name, Vector2 size = {100, 100},
                    Vector2 anchoredPosition = {0, 0});
Image& AddImage(GameObject& parent, std::string name, Vector2 size,
                Vector2 anchoredPosition = {0, 0}, Color color = {1, 1, 1, 1});
Text& AddText(GameObject& parent, std::string name, std::string_view text, int fontSize,
              Vector2 size, Vector2 anchoredPosition = {0, 0});
// An image that is a button.
Button& AddButton(GameObject& parent, std::string name, Vector2 size,
                  Vector2 anchoredPosition = {0, 0}, Color color = {1, 1, 1, 1});

}  // namespace ui
}  // namespace engine

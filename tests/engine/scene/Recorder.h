/*
 * Lets tests check lifecycle order as plain text, since every override goes through one helper
 * that appends to the caller's list at the moment of the call.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// A component that writes each of its steps into a shared journal as "<tag>.<Step>".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(tag) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* step) { journal_.push_back(tag_ + "." + step); }
    // Held by reference, so the vector must outlive the component, whose OnDisable and OnDestroy
    // write to it too.
    std::vector<std::string>& journal_;
    std::string tag_;
};

}  // namespace engine::testing

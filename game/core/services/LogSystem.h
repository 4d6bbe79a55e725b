#pragma once

#include <exception>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/util/Compose.h"
#include "game/core/util/TextForm.h"

namespace game {

// A thin facade over the engine's log: one operation per level, the message passed on as it
// is (in its default text form), with no filter and no prefix. The engine's log has no link to
// a scene object, so the context forms log the message alone.
struct LogSystem {
    template <class T>
    static void Log(const T& message) {
        engine::Log::Info(ToText(message));
    }
    template <class T>
    static void Log(const T& message, const engine::GameObject& /*context*/) {
        engine::Log::Info(ToText(message));
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        engine::Log::Info(ComposeText(format, {ToText(args)...}));
    }
    template <class T>
    static void LogWarning(const T& message) {
        engine::Log::Warning(ToText(message));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        engine::Log::Warning(ComposeText(format, {ToText(args)...}));
    }
    template <class T>
    static void LogError(const T& message) {
        engine::Log::Error(ToText(message));
    }
    template <class T>
    static void LogError(const T& message, const engine::GameObject& /*context*/) {
        engine::Log::Error(ToText(message));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        engine::Log::Error(ComposeText(format, {ToText(args)...}));
    }
    static void LogException(const std::exception& exception) {
        engine::Log::Error(exception.what());
    }
};

}  // namespace game

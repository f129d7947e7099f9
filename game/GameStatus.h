#pragma once
// The global game state. Only the root component writes it; the loading window's back request
// and the category page read it.
#include <cstdint>

namespace Tintwork {

enum class GameState : int32_t {
    InitData = 0,                 // the start-up data load
    Idle = 1,                     // no picture is being loaded or painted
    LoadingImageData = 2,         // a picture's data file is being loaded
    LoadingImageDataFromNet = 3,  // ... and it is being downloaded
    ProcessingImageData = 4,      // the paint controller prepares the picture
    Painting = 5,
};

struct GameStatus {
    static inline GameState state = GameState::InitData;
    static const char* Name(GameState value);
};

inline const char* GameStatus::Name(GameState value) {
    switch (value) {
        case GameState::InitData:
            return "InitData";
        case GameState::Idle:
            return "Idle";
        case GameState::LoadingImageData:
            return "LoadingImageData";
        case GameState::LoadingImageDataFromNet:
            return "LoadingImageDataFromNet";
        case GameState::ProcessingImageData:
            return "ProcessingImageData";
        case GameState::Painting:
            return "Painting";
    }
    return "?";
}

}  // namespace Tintwork

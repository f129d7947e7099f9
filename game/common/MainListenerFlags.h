#pragma once
// The main listener's flag that the start-up loading window sets while it resumes a picture:
// while it is true a picture load opens no painting loading window. It lives here, below both,
// because the window sits below the listener that opens it.
namespace Tintwork {

struct MainListenerFlags {
    static inline bool isClosePaintInitProcess = false;
};

}  // namespace Tintwork

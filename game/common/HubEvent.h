#pragma once
// The two kinds of hub event. Most payload records are shared: one record is built per raise
// and every handler gets the same object, so what one handler writes into it (a reply callback,
// a flag) the next one sees. A few small records are values: every handler gets its own copy.
//
//   ClickColorBlockArgs args;
//   args.groudId = 3;
//   UIResponse::onClickColorBlock.Raise(args);           // or Hub::Raise(event, {...})
//
// Raising an event without handlers does nothing. Handlers run in the order they were added,
// synchronously, on the main thread; a handler that throws is logged and the rest still run.

#include "engine/core/Event.h"

namespace Tintwork::Hub {

// A payload record shared by every handler of one raise.
template <class TArgs>
using SharedEvent = engine::Event<TArgs&>;

// A value payload: each handler receives its own copy.
template <class TArgs>
using ValueEvent = engine::Event<TArgs>;

// Raises a shared-record event with a freshly built record (temporaries welcome).
template <class TArgs>
void Raise(engine::Event<TArgs&>& event, TArgs args) {
    event.Raise(args);
}

}  // namespace Tintwork::Hub

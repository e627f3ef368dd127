/*
 * Compiles ListenerList here for no arguments and for one float.
 */
#include "platform/engine/ListenerList.h"

namespace engine {

template class ListenerList<>;
template class ListenerList<float>;

}  // namespace engine

/*
 * Holds the ListenerList instantiations that the header declares as extern templates.
 */
#include "platform/engine/core/ListenerList.h"

namespace engine {

template class ListenerList<>;
template class ListenerList<float>;

}  // namespace engine

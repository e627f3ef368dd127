/*
 * Holds the UiEvent instantiations that the header declares as extern templates.
 */
#include "platform/engine/UiEvent.h"

namespace engine {

template class UiEvent<>;
template class UiEvent<float>;

}  // namespace engine

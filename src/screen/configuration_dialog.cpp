#include "screen/configuration_dialog.h"

namespace quelm {

// The dialog is not built yet: it closes at once.
void configurationDialog() {}

}  // namespace quelm

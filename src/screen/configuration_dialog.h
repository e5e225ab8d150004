// The configuration dialog: ports, interrupt line, modulator, keying and save options.
#pragma once

namespace quelm {

// The F2 command when the station is not receiving.
void configurationDialog();

}  // namespace quelm

// The sound devices to receive from and transmit into, chosen from a list in the station's
// text-window style (opened from the configuration dialog).
#pragma once

namespace quelm {

// Lists the capture devices, then the playback devices (each with the system's default first,
// the one in use marked); Return stores the one chosen in QUELM.INI (only that key's line
// changes) and puts it in force at once; Escape leaves everything as it was.
void soundDeviceList();

}  // namespace quelm

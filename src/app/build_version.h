// The version of this build, as --version prints it.
#pragma once

namespace quelm {

// The project's version, followed by the git description of the checkout it was built from
// when there is one: "0.1 (git 3c68195)".
const char* buildVersion();

}  // namespace quelm

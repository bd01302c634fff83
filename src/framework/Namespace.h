#pragma once

// The toolkit's namespace, spelled once.
#define TAVIX_NAMESPACE TavixToolbox::Runtime::TavixToolboxAssembly

// The one translation unit that holds stb_image_write's implementation. Any code in the engine
// may include <stb_image_write.h> for the declarations; do not define
// STB_IMAGE_WRITE_IMPLEMENTATION anywhere else or the link sees it twice.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

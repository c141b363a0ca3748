import unlit;
const bool use_diffuse_map = true;

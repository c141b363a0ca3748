// Uniforms of the bloom passes.
uniform sampler2D blurred;
uniform int size;
uniform float factors[19];
uniform float strength;
uniform vec2 delta;

#!/usr/bin/env python3
"""Writes the production's data set into data/ (everything but the music, which
make_music.py authors).  Deterministic: fixed seeds, no clock, no environment.

Run from anywhere: python3 tools/data/make_data.py [output directory]

The scene: a heather moor at dusk, a disc of ground around the shadowed
region's centre (0, 150, 0), with standing stones, a cottage that rises from
the ground, a rowan that grows, will-o'-the-wisps, ground mist and Quilby the
sheep.  Everything the scene holds stays within 200 units of that centre,
inside the shadow map's box."""
import math
import os
import random
import sys

import common
import shaders
import vox_models
from common import Stmt, Sym, mesh_statements

CENTRE = (0.0, 150.0, 0.0)
GROUND_RADIUS = 120.0
# The ground mist fills the moor's hollows up to MIST_LEVEL and fades out
# towards MIST_RADIUS from the centre; its noise repeats every MIST_SCALE
# units.  It is drawn on the moor's own mesh (mist.glsl), so that the depth it
# leaves, which ambient occlusion reads, keeps the moor's shape: a flat layer
# would meet the rising ground in a crease that shows as a dark line.
MIST_LEVEL = 104.0
MIST_RADIUS = 110.0
MIST_SCALE = 80.0
SCENE = "main_stage.scene"


def ground_height(x, z):
    return (100.0 + 5.0 * math.sin(x / 23.0) * math.cos(z / 31.0) + 2.5 * math.sin((x + z) / 13.0)
            - 4.0 * math.exp(-((x - 20.0) ** 2 + (z - 35.0) ** 2) / 900.0))


def ground_normal(x, z):
    e = 0.5
    dx = (ground_height(x + e, z) - ground_height(x - e, z)) / (2 * e)
    dz = (ground_height(x, z + e) - ground_height(x, z - e)) / (2 * e)
    n = (-dx, 1.0, -dz)
    length = math.sqrt(sum(c * c for c in n))
    return tuple(c / length for c in n)


def disc_point(u, v, radius):
    """Square [-1, 1]² onto the disc of the radius."""
    return (radius * u * math.sqrt(1 - v * v / 2), radius * v * math.sqrt(1 - u * u / 2))


def moor_mesh(cells):
    vertices = []
    for j in range(cells + 1):
        for i in range(cells + 1):
            x, z = disc_point(2.0 * i / cells - 1, 2.0 * j / cells - 1, GROUND_RADIUS)
            y = ground_height(x, z)
            vertices.append([Stmt("normal3", *ground_normal(x, z)),
                             Stmt("texcoord2", x / 24.0, z / 24.0),
                             Stmt("vertex3", x, y, z)])
    indices = []
    for j in range(cells):
        for i in range(cells):
            a = j * (cells + 1) + i
            b, c, d = a + 1, a + cells + 1, a + cells + 2
            # Counter-clockwise seen from above (+y).
            indices += [a, c, b, b, c, d]
    return mesh_statements(["VERTEX3", "NORMAL3", "TEXCOORD2"], vertices, [("TRIANGLES", indices)],
                           "COUNTERCLOCKWISE")


def wisp_mesh():
    """An octahedron with a bright core colour at the tips."""
    tips = [(0, 2.2, 0), (0, -2.2, 0), (1.2, 0, 0), (-1.2, 0, 0), (0, 0, 1.2), (0, 0, -1.2)]
    vertices = []
    for k, p in enumerate(tips):
        core = 1.0 if k < 2 else 0.6
        vertices.append([Stmt("color3", core, core, core), Stmt("vertex", *[float(c) for c in p])])
    faces = [(0, 2, 4), (0, 4, 3), (0, 3, 5), (0, 5, 2), (1, 4, 2), (1, 3, 4), (1, 5, 3), (1, 2, 5)]
    indices = [i for f in faces for i in f]
    return mesh_statements(["COLOR4_UBYTE", "VERTEX3"], vertices, [("TRIANGLES", indices)], "COUNTERCLOCKWISE")


def reference_mesh():
    """One triangle that exercises every vertex statement of a mesh file."""
    fmt = ["VERTEX4", "NORMAL3", "TEXCOORD4", "TEXCOORD2_1", "COLOR4_FLOAT", "TANGENT3", "BINORMAL3",
           "ATTRIB4_6", "ATTRIB1_7"]
    v0 = [Stmt("normal", 0.0, 0.0, 1.0), Stmt("texcoord", 0.0), Stmt("multitexcoord", 1, 0.0),
          Stmt("color", 1.0, 0.0, 0.0), Stmt("tangent", 1.0, 0.0, 0.0), Stmt("binormal", 0.0, 1.0, 0.0),
          Stmt("attrib", 6, 0.1), Stmt("attrib", 7, 1.0), Stmt("vertex", 0.0, 0.0)]
    v1 = [Stmt("normal3", 0.0, 0.0, 1.0), Stmt("texcoord1", 1.0), Stmt("texcoord", 1.0, 0.0),
          Stmt("multitexcoord1", 1, 1.0), Stmt("multitexcoord", 1, 1.0, 0.0), Stmt("color3", 0.0, 1.0, 0.0),
          Stmt("tangent3", 1.0, 0.0, 0.0), Stmt("binormal3", 0.0, 1.0, 0.0), Stmt("attrib1", 6, 0.2),
          Stmt("attrib", 6, 0.2, 0.3), Stmt("attrib1", 7, 2.0), Stmt("vertex2", 1.0, 0.0)]
    v2 = [Stmt("texcoord2", 0.0, 1.0), Stmt("texcoord", 0.0, 1.0, 0.5), Stmt("texcoord3", 0.0, 1.0, 0.5),
          Stmt("texcoord", 0.0, 1.0, 0.5, 1.0), Stmt("texcoord4", 0.0, 1.0, 0.5, 1.0),
          Stmt("multitexcoord2", 1, 0.0, 1.0), Stmt("multitexcoord", 1, 0.0, 1.0, 0.5),
          Stmt("multitexcoord3", 1, 0.0, 1.0, 0.5), Stmt("multitexcoord", 1, 0.0, 1.0, 0.5, 1.0),
          Stmt("multitexcoord4", 1, 0.0, 1.0, 0.5, 1.0), Stmt("color", 0.0, 0.0, 1.0, 1.0),
          Stmt("color4", 0.0, 0.0, 1.0, 1.0), Stmt("attrib2", 6, 0.4, 0.5), Stmt("attrib", 6, 0.4, 0.5, 0.6),
          Stmt("attrib3", 6, 0.4, 0.5, 0.6), Stmt("attrib", 6, 0.4, 0.5, 0.6, 0.7),
          Stmt("attrib4", 6, 0.4, 0.5, 0.6, 0.7), Stmt("vertex", 0.0, 1.0, 0.0),
          Stmt("vertex", 0.0, 1.0, 0.0, 1.0)]
    v3 = [Stmt("vertex4", 1.0, 1.0, 0.0, 1.0)]
    # Five vertices: v2 emits two (with and without w).
    return mesh_statements(fmt, [v0, v1, v2, v3], [("TRIANGLES", [0, 1, 2]), ("TRIANGLES", [1, 4, 3])],
                           "CLOCKWISE")


def transform_block(position=None, euler=None, scale=None):
    sub = []
    if position is not None:
        sub.append(Stmt("position", *position))
    if euler is not None:
        sub.append(Stmt("euler", *euler))
    if scale is not None:
        sub.append(Stmt("scale", scale))
    return Stmt("transform", sub=sub)


def placement_animation(position, heading, scale):
    """Two equal key frames: a fixed placement that an animate action applies."""
    frame = [transform_block(position, (0.0, heading, 0.0), scale)]
    return [Stmt("keyframe", sub=frame), Stmt("interval", 1.0), Stmt("keyframe", sub=frame)]


def vox_base(model, scale):
    """Height of a model's centre above its base at the scale."""
    return model.size[1] / 2.0 * scale


def write_textures(out):
    out.bytes("heather.png", common.noise_png(64, 3, (118, 78, 104), (40, 34, 36), 8))
    rng = random.Random(19)
    stars = bytearray(64 * 64)
    for _ in range(90):
        stars[rng.randrange(64 * 64)] = rng.randrange(120, 256)
    from png_writer import GREY, encode
    out.bytes("stars.png", encode(64, 64, GREY, bytes(stars)))
    out.data("noise.tex2d", [
        Stmt("storage", Sym("LUMINANCE"), 32, 32),
        Stmt("filter", Sym("LINEAR")),
        Stmt("wrap", Sym("REPEAT")),
        Stmt("raw_data", common.grey_noise(32, 29)),
    ], "Mist density: non-colour data given as raw bytes in a linear format.")
    ramp = [(0.22, 0.18, 0.32), (0.55, 0.38, 0.42), (0.94, 0.62, 0.42), (0.96, 0.72, 0.5),
            (0.62, 0.56, 0.66), (0.3, 0.34, 0.52), (0.12, 0.14, 0.3), (0.05, 0.06, 0.16)]
    data = bytearray()
    for i in range(32):
        t = i / 31.0 * (len(ramp) - 1)
        k = min(int(t), len(ramp) - 2)
        f = t - k
        for c in range(3):
            data.append(int(round(255 * (ramp[k][c] * (1 - f) + ramp[k + 1][c] * f))))
    out.data("sky_ramp.tex1d", [
        Stmt("storage", Sym("SRGB"), 32),
        Stmt("filter", Sym("LINEAR")),
        Stmt("wrap", Sym("CLAMP_TO_EDGE")),
        Stmt("raw_data", bytes(data)),
    ], "Sky colours from below the horizon (left) to the zenith (right), sRGB-encoded.")


def write_materials(out):
    out.data("heather.mat", [
        Stmt("ambient", 0.55, 0.5, 0.55, 1.0),
        Stmt("diffuse", 0.85, 0.8, 0.82, 1.0),
        Stmt("specular", 0.2, 0.18, 0.2, 1.0),
        Stmt("emission", 0.0, 0.0, 0.0, 1.0),
        Stmt("shininess", 12.0),
        Stmt("reflectivity", 0.0),
    ])
    out.data("voxel.mat", [
        Stmt("ambient", 0.7, 0.7, 0.75, 1.0),
        Stmt("diffuse", 1.0, 0.96, 0.92, 1.0),
        Stmt("specular", 0.1, 0.1, 0.1, 1.0),
        Stmt("shininess", 8.0),
    ])


def write_shader_modules(out):
    for name, text in (("fade.glsl", shaders.FADE), ("distancefield.glsl", shaders.DISTANCE_FIELD),
                       ("shadow.glsl", shaders.SHADOW), ("moorland.glsl", shaders.MOORLAND),
                       ("sky.glsl", shaders.SKY), ("voxel_common.glsl", shaders.VOXEL_COMMON),
                       ("voxel.glsl", shaders.VOXEL), ("voxel_shadow.glsl", shaders.VOXEL_SHADOW),
                       ("wisp.glsl", shaders.WISP), ("mist.glsl", shaders.MIST)):
        out.text(name, text)


def write_techniques(out):
    common.distance_field_technique(out, "distancefield.tech", "distancefield.glsl")
    out.data("surface.tech", [
        Stmt("pass", "", sub=[
            Stmt("shader", "moorland.glsl"),
            Stmt("material", sub=[Stmt("diffuse", 0.8, 0.8, 0.8, 1.0)]),
            Stmt("material_slot", "surface"),
            Stmt("texunit", 0, "diffuse_map", sub=[
                Stmt("texture2d", sub=[
                    Stmt("storage", Sym("RGBA"), 1, 1),
                    Stmt("filter", Sym("LINEAR")),
                    Stmt("raw_data", b"\xff\xff\xff\xff"),
                ]),
            ]),
            Stmt("uniforms", sub=[
                Stmt("uniform", "detail_scale", 1.0),
                Stmt("uniform3f", "tint", 1.0, 1.0, 1.0),
            ]),
            Stmt("uniform_slot", "detail_scale"),
            Stmt("uniform_slot", "tint"),
        ]),
        Stmt("pass", "shadow", sub=[Stmt("shader", "shadow.glsl")]),
    ], "Base of the lit surfaces: a white texture, a grey material and the slots\n"
       "through which inheriting techniques replace them.")
    out.data("moor.tech", [
        Stmt("inherit", "surface.tech", sub=[
            Stmt("material", "surface", "heather.mat"),
            Stmt("texture", "diffuse_map", "heather.png"),
            Stmt("uniforms", sub=[
                Stmt("uniform", "detail_scale", 3.0),
                Stmt("uniform3f", "tint", 1.0, 0.96, 0.92),
            ]),
        ]),
    ], "The heather ground: the surface technique with heather instead of white.")
    out.data("sky.tech", [Stmt("pass", "sky", sub=[
        Stmt("shader", "sky.glsl"),
        Stmt("texunit", 0, "sky_ramp", sub=[Stmt("texture", "sky_ramp.tex1d")]),
        Stmt("texunit", 1, sub=[Stmt("texture", "stars.png")]),
        Stmt("uniforms", sub=[
            Stmt("uniform", "sky_ramp", 0),
            Stmt("uniform1i", "star_map", 1),
            Stmt("uniform", "star_seed", 7),
            Stmt("uniform1i", "band_count", 3),
            Stmt("uniform", "sun_size", 0.0012),
            Stmt("uniform1f", "haze", 0.35),
            Stmt("uniform", "dither_cell", 2, 2),
            Stmt("uniform2i", "grain", 3, 5),
            Stmt("uniform", "sun_glow", 0.25, 24.0),
            Stmt("uniform2f", "horizon_band", 0.02, 9.0),
            Stmt("uniform", "star_grid", 4, 4, 3),
            Stmt("uniform3i", "twinkle", 1, 2, 3),
            Stmt("uniform", "sun_direction", 0.55, 0.22, -0.8),
            Stmt("uniform3f", "sun_color", 1.6, 1.05, 0.6),
            Stmt("uniform", "cloud_steps", 64, 64, 64, 64),
            Stmt("uniform4i", "cloud_shift", 1, 2, 3, 4),
            Stmt("uniform", "cloud_color", 0.9, 0.62, 0.55, 0.8),
            Stmt("uniform4f", "night_color", 0.03, 0.04, 0.12, 0.0),
            Stmt("uniform1i_array", "band_kind", sub=[
                Stmt("uniform", 0), Stmt("uniform1i", 1), Stmt("uniform", 2), Stmt("uniform1i", 3)]),
            Stmt("uniform1f_array", "band_height", sub=[
                Stmt("uniform", 0.08), Stmt("uniform1f", 0.16), Stmt("uniform", 0.3), Stmt("uniform1f", 0.5)]),
            Stmt("uniform2f_array", "band_drift", sub=[
                Stmt("uniform", 0.6, 0.8), Stmt("uniform2f", -0.8, 0.6), Stmt("uniform", 1.0, 0.0),
                Stmt("uniform2f", 0.0, 1.0)]),
            Stmt("uniform3f_array", "band_color", sub=[
                Stmt("uniform", 0.7, 0.42, 0.45), Stmt("uniform3f", 0.55, 0.4, 0.5),
                Stmt("uniform", 0.35, 0.32, 0.45), Stmt("uniform3f", 0.2, 0.2, 0.32)]),
            Stmt("uniform4f_array", "band_shape", sub=[
                Stmt("uniform", 7.0, 0.02, 900.0, 0.9), Stmt("uniform4f", 5.0, 0.03, 600.0, 0.7),
                Stmt("uniform", 3.0, 0.05, 300.0, 0.5), Stmt("uniform4f", 2.0, 0.06, 200.0, 0.3)]),
            Stmt("uniform_array", "scatter", sub=[
                Stmt("uniform", 0.06, 4.0), Stmt("uniform2f", 0.1, 16.0), Stmt("uniform", 0.2, 64.0)]),
        ]),
    ])], "The sky, drawn first and without depth in the pipeline's \"sky\" pass.")
    out.data("voxel.tech", [
        Stmt("pass", "", sub=[
            Stmt("shader", "voxel.glsl"),
            Stmt("material", "voxel.mat"),
            Stmt("uniforms", sub=[Stmt("uniform", "voxel_size", 1.0), Stmt("uniform", "near_fade", 4.0, 14.0)]),
        ]),
        Stmt("pass", "shadow", sub=[
            Stmt("shader", "voxel_shadow.glsl"),
            Stmt("back_faces", True),
            Stmt("uniforms", sub=[Stmt("uniform", "voxel_size", 1.0), Stmt("uniform", "near_fade", 4.0, 14.0)]),
        ]),
    ], "Voxel models: every point becomes a cube, lit in the default pass and drawn\n"
       "into the shadow map in the \"shadow\" pass (back faces, against acne).")
    out.data("wisp.tech", [Stmt("pass", "glow", sub=[
        Stmt("shader", "wisp.glsl"),
        Stmt("uniforms", sub=[Stmt("uniform", "glow", 1.0), Stmt("uniform", "wisp_color", 0.5, 0.9, 1.0, 1.0),
                              Stmt("uniform", "halo", 0.2, 0.3, 0.5)]),
    ])], "Will-o'-the-wisps, drawn only in the additive \"glow\" pass.")


def write_meshes_and_objects(out):
    out.data("moor.mesh", moor_mesh(24), "The moor: a disc of ground at world height, wound counter-clockwise from above.")
    out.data("moor_far.mesh", moor_mesh(8), "The moor with fewer cells, as its second level of detail.")
    out.data("wisp.mesh", wisp_mesh())
    out.data("background.object", [
        Stmt("mesh", sub=common.fullscreen_quad()),
        Stmt("technique", "sky.tech"),
    ], "The sky: a quad over the whole screen, drawn by the pipeline's \"sky\" pass.")
    out.data("moor.object", [
        Stmt("mesh", "moor.mesh"),
        Stmt("technique", "moor.tech"),
        Stmt("bounding_sphere_hint", 0.0, 100.0, 0.0, 125.0),
        Stmt("level_of_detail", 1, sub=[Stmt("mesh", "moor_far.mesh")]),
    ])
    out.data("mist.object", [
        Stmt("mesh", "moor.mesh"),
        Stmt("technique", sub=[Stmt("pass", "mist", sub=[
            Stmt("shader", "mist.glsl"),
            Stmt("texunit", 0, "noise_map", sub=[Stmt("texture", "noise.tex2d")]),
            Stmt("uniforms", sub=[Stmt("uniform", "mist_color", 0.75, 0.7, 0.8, 0.45),
                                  Stmt("uniform", "drift", 0.0, 0.0),
                                  Stmt("uniform", "mist_level", MIST_LEVEL),
                                  Stmt("uniform", "mist_radius", MIST_RADIUS),
                                  Stmt("uniform", "mist_scale", MIST_SCALE)]),
        ])]),
    ], "Ground mist in the moor's hollows, in the blended \"mist\" pass, drawn on the\n"
       "moor's own mesh so that the depth it leaves is the ground's.")
    out.data("wisp.object", [Stmt("mesh", "wisp.mesh"), Stmt("technique", "wisp.tech")])
    models = {}
    for name, build in sorted(vox_models.MODELS.items()):
        model = build()
        out.bytes(name, model.encode())
        models[name] = model
    return models


def write_lighting(out):
    out.data("dusk.lightn", [
        Stmt("ambient", 0.16, 0.14, 0.2),
        Stmt("sky_color", 0.22, 0.2, 0.3),
        Stmt("zenith_direction", 0.0, 1.0, 0.0),
        Stmt("horizon_angle", 2.0),
        Stmt("fog_color", 0.5, 0.38, 0.42),
        Stmt("fog_half_distance", 380.0),
        Stmt("light", 0, sub=[
            Stmt("position", 0.55, 0.22, -0.8, 0.0),
            Stmt("diffuse", 1.5, 1.05, 0.7),
            Stmt("specular", 0.8, 0.6, 0.45),
        ]),
        Stmt("light", 1, sub=[
            Stmt("position", 45.0, 112.0, -20.0, 1.0),
            Stmt("diffuse", 1.0, 0.8, 0.4),
            Stmt("specular", 0.0, 0.0, 0.0),
            Stmt("spot_direction", 0.0, -0.3, 1.0),
            Stmt("spot_exponent", 4.0),
            Stmt("spot_cutoff", 60.0),
            Stmt("attenuation", 1.0, 0.02, 0.001),
        ]),
    ], "Dusk on the moor: light 0 is the low sun, directional (w 0), and casts the\n"
       "shadows; light 1 is the cottage's lamp.")


def write_pipeline(out):
    out.data("main.pipe", [
        Stmt("hdr", True),
        Stmt("multisample", 0, 0),
        Stmt("pass", "sky", "background", sub=[]),
        Stmt("pass", "", "scene", sub=[
            Stmt("lighting", "dusk.lightn"),
            Stmt("depth_test", "lequal"),
        ]),
        Stmt("pass", "mist", "scene", sub=[
            Stmt("lighting", "dusk.lightn"),
            Stmt("depth_test", Sym("LEQUAL")),
            Stmt("blend", Sym("SRC_ALPHA"), Sym("ONE_MINUS_SRC_ALPHA")),
        ]),
        Stmt("pass", "glow", "scene", sub=[
            Stmt("lighting", sub=[
                Stmt("ambient", 0.0, 0.0, 0.0),
                Stmt("fog_color", 0.5, 0.38, 0.42),
                Stmt("fog_density", 0.0018),
            ]),
            Stmt("depth_test", "lequal"),
            Stmt("blend", "additive"),
        ]),
        Stmt("ambient_occlusion", sub=[
            Stmt("samples", 12),
            Stmt("occlusion_radius", 3.0),
            Stmt("darkness", 0.8),
            Stmt("size_divisor", 1),
        ]),
        Stmt("bloom", sub=[
            Stmt("radius", 2.0),
            Stmt("strength", 0.22),
            Stmt("size_divisor", 2),
        ]),
        Stmt("colorcurve", sub=[
            Stmt("exposure_adjust", 0.3),
            Stmt("brightness_response", 0.5),
            Stmt("gamma", 2.2),
            Stmt("srgb"),
        ]),
    ], "The sky first, without depth; the lit scene in the empty-tag pass, shadowed\n"
       "from light 0 of dusk.lightn; mist and wisps blended over it. Ambient\n"
       "occlusion comes first so that it reads the scene's depth; the colour curve\n"
       "turns the linear HDR image into sRGB.")


CAMERAS = {
    "overview.camera": ((0.0, 205.0, 235.0), (0.0, 112.0, 0.0), 50.0),
    "heath.camera": ((-95.0, 112.0, 110.0), (0.0, 118.0, -20.0), 42.0),
    "cottage.camera": ((95.0, 122.0, 35.0), (42.0, 118.0, -32.0), 45.0),
    "quilby.camera": ((52.0, 118.0, 88.0), (22.0, 106.0, 38.0), 38.0),
    "stones.camera": ((-20.0, 110.0, 75.0), (-52.0, 118.0, 32.0), 48.0),
    "high.camera": ((150.0, 300.0, -150.0), (0.0, 100.0, 0.0), 40.0),
}


def write_cameras(out):
    for name, (position, target, fov) in sorted(CAMERAS.items()):
        out.data(name, [
            Stmt("position", *position),
            Stmt("look_at", *target),
            Stmt("up_direction", 0.0, 1.0, 0.0),
            Stmt("field_of_view", fov),
            Stmt("depth_clip", 1.0, 700.0),
            Stmt("aspect_ratio", 16.0 / 9.0),
        ])


def write_animations(out, models):
    g = ground_height
    stone = models["stone.vox"]
    stones = {"stone_a": (-52.0, -48.0, 18.0, 1.6), "stone_b": (-36.0, -38.0, 44.0, 1.4),
              "stone_c": (-64.0, -64.0, 42.0, 1.5)}
    for name, (x, z, heading, scale) in sorted(stones.items()):
        position = (x, g(x, z) + vox_base(stone, scale) - 1.0, z)
        out.data(name + ".anim", placement_animation(position, heading, scale))

    cottage = models["cottage.vox"]
    cx, cz = 45.0, -35.0
    base = g(cx, cz) + vox_base(cottage, 2.0) - 1.5
    out.data("cottage_buried.kframe", [transform_block((cx, base - 44.0, cz), (0.0, -25.0, 0.0), 2.0)])
    out.data("cottage_risen.kframe", [
        Stmt("transform", sub=[
            Stmt("position_x", cx), Stmt("position_y", base), Stmt("position_z", cz),
            Stmt("euler_x", 0.0), Stmt("euler_y", -25.0), Stmt("euler_z", 0.0),
            Stmt("scale_x", 2.0), Stmt("scale_y", 2.0), Stmt("scale_z", 2.0),
        ]),
    ])
    out.data("cottage_rise.anim", [
        Stmt("keyframe", "cottage_buried.kframe"),
        Stmt("interval", 3.0),
        Stmt("control_keyframe", sub=[transform_block((cx, base - 6.0, cz), (0.0, -25.0, 0.0), 2.0)]),
        Stmt("keyframe", "cottage_risen.kframe"),
        Stmt("event", "settled"),
        Stmt("interval", 1.0),
        Stmt("slopes", 0.0, 0.0),
        Stmt("keyframe", "cottage_risen.kframe"),
    ], "The cottage rises out of the heather and settles.")

    rowan = models["rowan.vox"]
    rx, rz = -8.0, -58.0
    ry = g(rx, rz) + vox_base(rowan, 1.8) - 1.0
    out.data("rowan_grow.anim", [
        Stmt("keyframe", sub=[
            transform_block((rx, ry - 18.0, rz), (0.0, 40.0, 0.0), 1.8),
            Stmt("uniforms", sub=[Stmt("uniform1f", "voxel_size", 0.1)]),
        ]),
        Stmt("interval", 4.0),
        Stmt("slopes", 0.4, 1.2),
        Stmt("keyframe", sub=[
            transform_block((rx, ry, rz), (0.0, 40.0, 0.0), 1.8),
            Stmt("uniforms", sub=[Stmt("uniform", "voxel_size", 1.0)]),
        ]),
    ], "The rowan grows from the ground: it rises while its voxels swell to full size.")
    out.data("rowan_sway.anim", [
        Stmt("looping", True),
        Stmt("keyframe", sub=[transform_block((rx, ry, rz), (0.0, 40.0, 0.0), 1.8)]),
        Stmt("interval", 2.0),
        Stmt("keyframe", sub=[transform_block((rx, ry, rz), (2.5, 40.0, 1.5), 1.8)]),
        Stmt("interval", 2.0),
        Stmt("keyframe", sub=[transform_block((rx, ry, rz), (0.0, 40.0, 0.0), 1.8)]),
    ], "The grown rowan sways in the wind, in place.")

    sheep = models["quilby.vox"]
    lift = vox_base(sheep, 1.3)

    def on_ground(x, z):
        return (x, g(x, z) + lift - 0.5, z)

    out.data("quilby_start.kframe", [
        Stmt("position", *on_ground(-5.0, 62.0)),
        Stmt("rotation", -20.0, 0.0, 1.0, 0.0),
        Stmt("scaling", 1.3),
    ])
    out.data("quilby_walk.anim", [
        Stmt("keyframe", "quilby_start.kframe"),
        Stmt("event", "bleat", 1),
        Stmt("interval", 4.0),
        Stmt("keyframe", sub=[Stmt("position", *on_ground(18.0, 52.0)), Stmt("rotation", 10.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.3, 1.3, 1.3)]),
        Stmt("event", "graze", 0.5),
        Stmt("interval", 4.0),
        Stmt("control_keyframe", "quilby_turn.kframe"),
        Stmt("keyframe", sub=[Stmt("position", *on_ground(34.0, 30.0)), Stmt("rotation", 60.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.3)]),
        Stmt("event", "look", 0.0, 1.0),
        Stmt("interval", 4.0),
        Stmt("keyframe", sub=[Stmt("position", *on_ground(22.0, 12.0)), Stmt("rotation", 150.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.3)]),
        Stmt("event", "turn", 0.0, 1.0, 0.0),
        Stmt("event", "rest", 0.2, 0.4, 0.6, 1.0),
    ], "Quilby's walk over the heather, past the mist to the cottage.")
    out.data("quilby_rest.anim", [
        Stmt("keyframe", sub=[Stmt("position", *on_ground(22.0, 12.0)), Stmt("rotation", 150.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.3)]),
        Stmt("interval", 1.0),
        Stmt("keyframe", sub=[Stmt("position", *on_ground(22.0, 12.0)), Stmt("rotation", 160.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.3)]),
    ], "Quilby stops where her walk ended and looks round.")
    out.data("quilby_turn.kframe", [
        Stmt("position", *on_ground(34.0, 46.0)),
        Stmt("rotation", 30.0, 0.0, 1.0, 0.0),
        Stmt("scaling", 1.3),
    ])
    out.data("quilby_hop.anim", [
        Stmt("looping", True),
        Stmt("keyframe", sub=[Stmt("position", 0.0, 0.0, 0.0)]),
        Stmt("interval", 0.5),
        Stmt("control_keyframe", sub=[Stmt("position", 0.0, 2.6, 0.0)]),
        Stmt("control_keyframe", sub=[Stmt("position", 0.0, 2.6, 0.0)]),
        Stmt("keyframe", sub=[Stmt("position", 0.0, 0.0, 0.0)]),
    ], "A little hop every half beat, stacked on the walk.")
    out.data("quilby2_place.anim", [
        Stmt("keyframe", sub=[Stmt("position", *on_ground(70.0, 10.0)), Stmt("rotation", 200.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.1)]),
        Stmt("interval", 8.0),
        Stmt("keyframe", sub=[Stmt("position", *on_ground(48.0, 4.0)), Stmt("rotation", 170.0, 0.0, 1.0, 0.0),
                              Stmt("scaling", 1.1)]),
    ], "A second sheep trots up to the cottage.")

    wisps = {"wisp_a": (10.0, 132.0, 20.0), "wisp_b": (-30.0, 138.0, -10.0), "wisp_c": (30.0, 128.0, -5.0)}
    for k, (name, (x, y, z)) in enumerate(sorted(wisps.items())):
        radius = 9.0 + 3.0 * k
        frames = []
        for step in range(5):
            a = 2 * math.pi * step / 4 + k
            frames.append(Stmt("keyframe", sub=[
                Stmt("position", x + radius * math.cos(a), y + 3.0 * math.sin(2 * a), z + radius * math.sin(a)),
                Stmt("uniforms", sub=[
                    Stmt("uniform", "glow", 1.4 if step % 2 == 0 else 0.6),
                    Stmt("uniform4f" if step % 2 else "uniform", "wisp_color", 0.5, 0.85 + 0.03 * k, 1.0, 1.0),
                    Stmt("uniform3f" if step % 2 else "uniform", "halo", 0.1 * step, 0.2, 0.3),
                ]),
            ]))
            if step < 4:
                frames.append(Stmt("interval", 2.0))
        out.data(name + ".anim", [Stmt("looping", True)] + frames, "A wisp circling and pulsing.")
    out.data("mist_drift.anim", [
        Stmt("looping", True),
        Stmt("keyframe", sub=[Stmt("uniforms", sub=[Stmt("uniform2f", "drift", 0.0, 0.0)])]),
        Stmt("interval", 16.0),
        Stmt("keyframe", sub=[Stmt("uniforms", sub=[Stmt("uniform", "drift", 1.0, 0.5)])]),
    ], "The mist's noise drifts; its placement stays the identity.")


def write_collection_file(out):
    """velvetmoor2019.qzr: items the data directory defines at once, by name."""
    from png_writer import RGBA, encode
    badge = bytearray()
    for y in range(4):
        for x in range(4):
            badge += bytes((200, 80 + 40 * x, 60 + 40 * y, 255))
    badge_png = encode(4, 4, RGBA, bytes(badge))
    tiny_glyph = bytes([0, 64, 64, 0, 64, 255, 255, 64, 64, 255, 255, 64, 0, 64, 64, 0])
    statements = [
        Stmt("armature", "sprig.arma", sub=[
            Stmt("link", "root", sub=[Stmt("base", 0.0, 0.0, 0.0)]),
            Stmt("link", "stem", sub=[Stmt("parent", "root"), Stmt("base", 0.0, 1.0, 0.0)]),
            Stmt("link", "tip", sub=[Stmt("parent", "stem"), Stmt("base", 0.0, 2.0, 0.0), Stmt("index", 4)]),
        ]),
        Stmt("pose", "sprig_bent.pose", sub=[
            Stmt("armature", "sprig.arma"),
            Stmt("link", "stem", sub=[Stmt("rotation", 0.3, 0.0, 0.0, 1.0)]),
            Stmt("link", "tip", sub=[Stmt("rotation", 0.2, 1.0, 0.0, 0.0), Stmt("rotation", 0.1, 1.0, 0.0, 0.0)]),
        ]),
        Stmt("keyframe", "sprig_bent.kframe", sub=[
            Stmt("pose", "sprig_bent.pose"),
            Stmt("position", 0.0, 0.0, 0.0),
        ]),
        Stmt("keyframe", "sprig_windblown.kframe", sub=[
            Stmt("pose", sub=[
                Stmt("armature", "sprig.arma"),
                Stmt("link", "stem", sub=[Stmt("rotation", -0.25, 0.0, 0.0, 1.0)]),
            ]),
            Stmt("scaling", 1.0, 1.0, 1.0),
        ]),
        Stmt("animation", "sprig_sway.anim", sub=[
            Stmt("armature", "sprig.arma"),
            Stmt("keyframe", "sprig_bent.kframe"),
            Stmt("interval", 1.0),
            Stmt("keyframe", "sprig_windblown.kframe"),
        ]),
        Stmt("camera", "map.camera", sub=[
            Stmt("orthographic", 400.0, 225.0),
            Stmt("position", 0.0, 400.0, 0.0),
            Stmt("look_direction", 0.0, -1.0, 0.0),
            Stmt("up_direction", 0.0, 0.0, -1.0),
            Stmt("depth_clip", 1.0, 600.0),
        ]),
        Stmt("keyframe", "turned.kframe", sub=[Stmt("transform", sub=[
            Stmt("rotation", 90.0, 0.0, 1.0, 0.0),
            Stmt("scale", 1.0, 2.0, 1.0),
        ])]),
        Stmt("material", "lichen.mat", sub=[
            Stmt("diffuse", 0.6, 0.65, 0.3, 1.0),
            Stmt("emission", 0.02, 0.02, 0.0, 1.0),
        ]),
        Stmt("lighting", "moonlight.lightn", sub=[
            Stmt("ambient", 0.05, 0.06, 0.1),
            Stmt("fog_density", 0.001),
            Stmt("light", 0, sub=[Stmt("position", -0.3, 0.9, 0.2, 0.0), Stmt("diffuse", 0.4, 0.45, 0.6)]),
        ]),
        Stmt("texture2d", "badge.tex2d", sub=[
            Stmt("min_filter", Sym("NEAREST_MIPMAP_NEAREST")),
            Stmt("mag_filter", Sym("NEAREST")),
            Stmt("mipmap_levels", 2),
            Stmt("max_anisotropy", 1.0),
            Stmt("wrap_s", Sym("REPEAT")),
            Stmt("wrap_t", Sym("MIRRORED_REPEAT")),
            Stmt("wrap_r", Sym("CLAMP_TO_EDGE")),
            Stmt("generate_mipmap", False),
            Stmt("image_data", badge_png),
        ]),
        Stmt("texture1d", "glint.tex1d", sub=[
            Stmt("storage", Sym("RGBA"), 4),
            Stmt("filter", Sym("NEAREST")),
            Stmt("raw_data", bytes([0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0])),
        ]),
        Stmt("mesh", "reference_triangle.mesh", sub=reference_mesh()),
        Stmt("technique", "lichen.tech", sub=[
            Stmt("inherit", "surface.tech", sub=[
                Stmt("material", "surface", "lichen.mat"),
                Stmt("texture", "diffuse_map", "badge.tex2d"),
            ]),
            Stmt("pass", "outline", sub=[
                Stmt("material", "lichen.mat"),
                Stmt("back_faces", True),
            ]),
        ]),
        Stmt("object", "reference.object", sub=[
            Stmt("mesh", "reference_triangle.mesh"),
            Stmt("technique", "lichen.tech"),
        ]),
        Stmt("font", "pip.font", sub=[
            Stmt("native_size", 4.0),
            Stmt("ascent", 1.0),
            Stmt("descent", 0.0),
            Stmt("cap_height", 1.0),
            Stmt("x_height", 1.0),
            Stmt("texture", sub=[
                Stmt("storage", Sym("LUMINANCE"), 4, 4),
                Stmt("filter", Sym("LINEAR")),
                Stmt("raw_data", tiny_glyph),
            ]),
            Stmt("glyph", 46, sub=[Stmt("texcoords", 0.0, 0.0, 1.0, 1.0), Stmt("size", 1.0, 1.0),
                                   Stmt("offset", 0.0, 0.0), Stmt("advance", 1.2)]),
        ]),
        Stmt("pipeline", "moonlit.pipe", sub=[
            Stmt("multisample", 0),
            Stmt("pass", "", "scene", sub=[Stmt("lighting", "moonlight.lightn"), Stmt("depth_test", "lequal")]),
        ]),
    ]
    out.data("velvetmoor2019.qzr", statements,
             "Items this file defines by name, loaded at once when the data directory is\n"
             "used: a small armature with a pose and posed key frames (loaded, never\n"
             "played: the demo plays no pose animation), and reference items kept for\n"
             "the forms of the data files that the live scene does not need.")


def write_sequence(out):
    def seg(start, end, *actions):
        return Stmt("segment", float(start), float(end), sub=list(actions))

    def instant(beat, *actions):
        return Stmt("instant", float(beat), sub=list(actions))

    def spawn(*statements):
        return Stmt("spawn", sub=list(statements) + [Stmt("scene", SCENE)])

    def animate(target, animation, stacked=None):
        sub = [Stmt("target", "objects/" + target), Stmt("animation", animation)]
        if stacked is not None:
            sub.append(Stmt("stacked", stacked))
        return Stmt("animate", sub=sub)

    def camera(name):
        return Stmt("set_camera", sub=[Stmt("stage", "main_stage"), Stmt("camera", name)])

    def fade(r, g, b, a):
        return Stmt("fade", sub=[Stmt("overlay", "top_fade"), Stmt("color", r, g, b, a)])

    statements = [
        Stmt("define_action", "to_quilby", sub=[camera("quilby.camera")]),
        Stmt("define_action", "to_heath", sub=[camera("heath.camera")]),
        Stmt("define_action", "flash", sub=[fade(1.0, 0.92, 0.8, 0.55)]),
        Stmt("define_action", "show", sub=[Stmt("use_stage", sub=[Stmt("stage", "main_stage"),
                                                                   Stmt("view", "window")])]),
        # The stage in the window, the first camera, the ground and the stones.
        instant(0, Stmt("apply", "show"), camera("overview.camera")),
        seg(0, 96, spawn(Stmt("object", "moor.object"))),
        seg(0, 96, spawn(Stmt("object", "mist.object"), Stmt("instance", "mist"))),
        instant(0, animate("mist", "mist_drift.anim")),
        seg(0, 8, fade(0.0, 0.0, 0.0, 0.0)),
        Stmt("base", 0.0, sub=[
            seg(0, 96, spawn(Stmt("object", "stone.voxobj"), Stmt("instance", "stone_a"))),
            seg(2, 96, spawn(Stmt("object", "stone.voxobj"), Stmt("instance", "stone_b"))),
            seg(4, 96, spawn(Stmt("object", "stone.voxobj"), Stmt("instance", "stone_c"))),
            instant(0, animate("stone_a", "stone_a.anim")),
            instant(2, animate("stone_b", "stone_b.anim")),
            instant(4, animate("stone_c", "stone_c.anim")),
        ]),
        seg(8, 16, camera("stones.camera")),
        # The cottage rises.
        instant(16, camera("cottage.camera")),
        seg(16, 96, spawn(Stmt("object", "cottage.voxobj"), Stmt("instance", "cottage"))),
        seg(16, 24, animate("cottage", "cottage_rise.anim")),
        # Wisps come out, and come back later.
        seg(20, 44, spawn(Stmt("object", "wisp.object"), Stmt("instance", "wisp_a"))),
        seg(22, 44, spawn(Stmt("object", "wisp.object"), Stmt("instance", "wisp_b"))),
        seg(24, 44, spawn(Stmt("object", "wisp.object"), Stmt("instance", "wisp_c"))),
        # Loaded in file order: the named instances exist from their first spawn on.
        Stmt("define_action", "wisp_a_float", sub=[animate("wisp_a", "wisp_a.anim", False)]),
        Stmt("define_action", "wisp_c_returns", sub=[spawn(Stmt("instance", "wisp_c"))]),
        Stmt("segment", 20.0, 20.0, sub=[Stmt("apply", "wisp_a_float")]),
        instant(22, animate("wisp_b", "wisp_b.anim")),
        instant(24, animate("wisp_c", "wisp_c.anim", False)),
        seg(24, 32, camera("overview.camera")),
        # Quilby walks; the camera cuts between her and the heath.
        seg(32, 96, spawn(Stmt("object", "quilby.voxobj"), Stmt("instance", "quilby"))),
        seg(32, 48, animate("quilby", "quilby_walk.anim")),
        instant(32, animate("quilby", "quilby_hop.anim", True)),
        instant(48, animate("quilby", "quilby_rest.anim")),
        Stmt("repeat", 32.0, 8.0, 2, sub=[
            instant(0, Stmt("apply", "to_quilby")),
            Stmt("segment", 4.0, 8.0, sub=[Stmt("apply", "to_heath")]),
        ]),
        # The rowan grows, with two flashes of light.
        Stmt("base", 48.0, sub=[
            instant(0, camera("high.camera")),
            seg(0, 64 - 16, spawn(Stmt("object", "rowan.voxobj"), Stmt("instance", "rowan"))),
            seg(0, 8, animate("rowan", "rowan_grow.anim", False)),
            seg(8, 8, animate("rowan", "rowan_sway.anim", False)),
            Stmt("repeat", 8.0, 0.5, 2, sub=[
                Stmt("segment", 0.0, 0.25, sub=[Stmt("apply", "flash")]),
                seg(0.25, 0.5, fade(1.0, 0.92, 0.8, 0.0)),
            ]),
            Stmt("base", 8.0, sub=[instant(0, Stmt("apply", "to_heath"))]),
        ]),
        # Nightfall: the wisps return, a second sheep, a white flash, then black.
        seg(60, 80, spawn(Stmt("instance", "wisp_a"))),
        seg(60, 80, spawn(Stmt("instance", "wisp_b"))),
        Stmt("segment", 66.0, 80.0, sub=[Stmt("apply", "wisp_c_returns")]),
        seg(64, 72, Stmt("use_stage", sub=[Stmt("stage", "main_stage"), Stmt("view", "window")]),
            camera("overview.camera")),
        seg(64, 96, spawn(Stmt("object", "quilby.voxobj"), Stmt("instance", "quilby2"))),
        seg(64, 72, animate("quilby2", "quilby2_place.anim")),
        instant(72, Stmt("apply", "to_quilby")),
        instant(80, camera("cottage.camera"), Stmt("fade", sub=[Stmt("overlay", "top_fade"),
                                                                Stmt("color", 1.0, 1.0, 1.0, 0.5)])),
        seg(80, 82, fade(1.0, 1.0, 1.0, 0.0)),
        instant(84, Stmt("use_stage", sub=[Stmt("stage", "main_stage"), Stmt("view", "window")]),
                camera("high.camera")),
        seg(88, 96, fade(0.0, 0.0, 0.0, 1.0)),
    ]
    out.data("velvetmoor2019.seq", statements,
             "Velvetmoor 2019: the sequence at 90 beats per minute, 96 beats.")


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(common.ROOT, "data")
    out = common.Output(directory)
    write_textures(out)
    write_materials(out)
    write_shader_modules(out)
    write_techniques(out)
    models = write_meshes_and_objects(out)
    write_lighting(out)
    write_pipeline(out)
    write_cameras(out)
    write_animations(out, models)
    write_collection_file(out)
    write_sequence(out)
    common.font_files(out, "tessaro.font", "tessaro.tex2d", "tessaro_sdf.png", sorted(common.glyphs.GLYPHS))


if __name__ == "__main__":
    main()

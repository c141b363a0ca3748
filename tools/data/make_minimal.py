#!/usr/bin/env python3
"""Writes the minimal data set of the production's end-to-end tests into
tests/production/data/ (beside the voxel reader's fixtures, which it leaves
alone; the music comes from make_music.py).  Deterministic.

Run from anywhere: python3 tools/data/make_minimal.py [output directory]

What the tests can rely on (beats at 90 per minute, 24 in all):
- the picture starts opaque black and fades in over beats 0 to 2;
- the cairn (an anonymous ".voxobj" drawn as points) is in the scene over
  beats 8 to 16 only, in front of the camera;
- the box "x" is spawned twice (over 2 to 22 and 4 to 22) and moved by one
  animate action on "objects/x" over 4 to 20;
- the picture fades to black over beats 20 to 24, where the sequence ends."""
import os
import sys

import common
import shaders
import vox_models
from common import Stmt, Sym

SCENE = "main_stage.scene"


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(common.ROOT, "tests", "production", "data")
    out = common.Output(directory)
    out.text("fade.glsl", shaders.FADE)
    out.text("backdrop.glsl", shaders.BACKDROP)
    out.text("lit.glsl", shaders.LIT_BOX)
    out.text("shadow.glsl", shaders.SHADOW)
    out.text("voxel_points.glsl", shaders.VOXEL_POINTS)
    out.text("distancefield.glsl", shaders.DISTANCE_FIELD)
    common.distance_field_technique(out, "distancefield.tech", "distancefield.glsl")
    common.font_files(out, "tessaro.font", "tessaro.tex2d", "tessaro_sdf.png", common.REQUIRED_CHARACTERS)

    out.data("main.pipe", [
        Stmt("pass", "background", "background", sub=[]),
        Stmt("pass", "", "scene", sub=[
            Stmt("lighting", sub=[
                Stmt("ambient", 0.3, 0.3, 0.35),
                Stmt("light", 0, sub=[Stmt("position", 0.4, 0.8, 0.45, 0.0), Stmt("diffuse", 0.9, 0.85, 0.8)]),
            ]),
            Stmt("depth_test", "lequal"),
        ]),
    ], "A backdrop without depth, then the lit scene, shadowed from the\n"
       "directional light 0 of its lighting.")
    out.data("background.object", [
        Stmt("mesh", sub=common.fullscreen_quad()),
        Stmt("technique", sub=[Stmt("pass", "background", sub=[
            Stmt("shader", "backdrop.glsl"),
            Stmt("uniforms", sub=[
                Stmt("uniform4f", "bottom_color", 0.25, 0.3, 0.4, 1.0),
                Stmt("uniform4f", "top_color", 0.55, 0.65, 0.85, 1.0),
            ]),
        ])]),
    ], "A gradient over the whole screen, drawn by the pipeline's \"background\" pass.")
    out.data("box.mesh", common.box_mesh(10.0), "A box of edge 20 centred on its origin.")
    out.data("box.object", [
        Stmt("mesh", "box.mesh"),
        Stmt("technique", sub=[
            Stmt("pass", "", sub=[
                Stmt("shader", "lit.glsl"),
                Stmt("material", sub=[Stmt("diffuse", 0.9, 0.4, 0.2, 1.0), Stmt("ambient", 0.9, 0.4, 0.2, 1.0)]),
            ]),
            Stmt("pass", "shadow", sub=[Stmt("shader", "shadow.glsl")]),
        ]),
    ])
    cairn = vox_models.small_cairn()
    out.bytes("cairn.vox", cairn.encode())
    out.data("voxel.tech", [Stmt("pass", "", sub=[
        Stmt("shader", "voxel_points.glsl"),
        Stmt("uniforms", sub=[Stmt("uniform", "point_size", 6.0)]),
    ])], "Voxel models drawn as their points.")
    out.data("overview.camera", [
        Stmt("position", 0.0, 60.0, 120.0),
        Stmt("look_at", 0.0, 0.0, 0.0),
        Stmt("field_of_view", 45.0),
        Stmt("depth_clip", 1.0, 500.0),
    ])
    out.data("x_move.anim", [
        Stmt("keyframe", sub=[Stmt("position", -30.0, 0.0, 0.0)]),
        Stmt("interval", 4.0),
        Stmt("keyframe", sub=[Stmt("position", 30.0, 0.0, 0.0)]),
    ], "The box moves from left to right.")

    def spawn(*statements):
        return Stmt("spawn", sub=list(statements) + [Stmt("scene", SCENE)])

    def fade(r, g, b, a):
        return Stmt("fade", sub=[Stmt("overlay", "top_fade"), Stmt("color", r, g, b, a)])

    out.data("velvetmoor2019.seq", [
        Stmt("instant", 0.0, sub=[
            Stmt("use_stage", sub=[Stmt("stage", "main_stage"), Stmt("view", "window")]),
            Stmt("set_camera", sub=[Stmt("stage", "main_stage"), Stmt("camera", "overview.camera")]),
        ]),
        Stmt("segment", 0.0, 2.0, sub=[fade(0.0, 0.0, 0.0, 0.0)]),
        Stmt("segment", 2.0, 22.0, sub=[spawn(Stmt("object", "box.object"), Stmt("instance", "x"))]),
        Stmt("segment", 4.0, 22.0, sub=[spawn(Stmt("instance", "x"))]),
        Stmt("segment", 4.0, 20.0, sub=[Stmt("animate", sub=[
            Stmt("target", "objects/x"), Stmt("animation", "x_move.anim")])]),
        Stmt("segment", 8.0, 16.0, sub=[spawn(Stmt("object", "cairn.voxobj"))]),
        Stmt("segment", 20.0, 24.0, sub=[fade(0.0, 0.0, 0.0, 1.0)]),
    ], "The end-to-end tests' sequence: 24 beats at 90 per minute.")


if __name__ == "__main__":
    main()

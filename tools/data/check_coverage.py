#!/usr/bin/env python3
"""Fails when data/ never uses a loader keyword (in each of its argument forms),
an action type or a sequence keyword, save the exclusions listed below with
their reasons.  It also fails on statements that no loader would accept.

Run: python3 tools/data/check_coverage.py [data directory]

LOADERS is the keyword table of every data-file loader the data set can
reach, taken from the loaders' specifications: for each keyword its argument
forms, a signature of letters (i integer, f float, s string, b boolean, e
enumeration word; "x*" any number of x) and, for a form with a block, the
loader of the block.  The loader of a file follows from its name's suffix.
The forms are matched as the engine's loaders match them: an exact
signature first, then integers given for floats."""
import os
import sys

from datafile_reader import ParseError, parse

F3, F4 = "fff", "ffff"

# loader: (bases, {keyword: [(signature, block loader or None), ...]})
LOADERS = {
    "Camera": ((), {
        "aspect_ratio": [("f", None)], "depth_clip": [("ff", None)], "field_of_view": [("f", None)],
        "look_at": [(F3, None)], "look_direction": [(F3, None)], "orthographic": [("ff", None)],
        "position": [(F3, None)], "up_direction": [(F3, None)]}),
    "Lighting": ((), {
        "ambient": [(F3, None)], "fog_color": [(F3, None)], "fog_density": [("f", None)],
        "fog_half_distance": [("f", None)], "horizon_angle": [("f", None)], "light": [("i", "Light")],
        "sky_color": [(F3, None)], "zenith_direction": [(F3, None)]}),
    "Light": ((), {
        "attenuation": [(F3, None)], "diffuse": [(F3, None)], "position": [(F4, None)],
        "specular": [(F3, None)], "spot_direction": [(F3, None)], "spot_exponent": [("f", None)],
        "spot_cutoff": [("f", None)]}),
    "Mesh": ((), {"batch": [("e", "Batch")], "vertices": [("e*", "VertexArray")], "winding": [("e", None)]}),
    "Batch": ((), {"indices": [("i*", None)]}),
    "VertexArray": ((), {
        "vertex": [("ff", None), (F3, None), (F4, None)], "vertex2": [("ff", None)], "vertex3": [(F3, None)],
        "vertex4": [(F4, None)], "normal": [(F3, None)], "normal3": [(F3, None)],
        "texcoord": [("f", None), ("ff", None), (F3, None), (F4, None)], "texcoord1": [("f", None)],
        "texcoord2": [("ff", None)], "texcoord3": [(F3, None)], "texcoord4": [(F4, None)],
        "multitexcoord": [("if", None), ("iff", None), ("ifff", None), ("iffff", None)],
        "multitexcoord1": [("if", None)], "multitexcoord2": [("iff", None)], "multitexcoord3": [("ifff", None)],
        "multitexcoord4": [("iffff", None)], "color": [(F3, None), (F4, None)], "color3": [(F3, None)],
        "color4": [(F4, None)], "attrib": [("if", None), ("iff", None), ("ifff", None), ("iffff", None)],
        "attrib1": [("if", None)], "attrib2": [("iff", None)], "attrib3": [("ifff", None)],
        "attrib4": [("iffff", None)], "tangent": [(F3, None)], "tangent3": [(F3, None)],
        "binormal": [(F3, None)], "binormal3": [(F3, None)]}),
    "ObjectLevel": ((), {"mesh": [("", "Mesh"), ("s", None)], "technique": [("", "Technique"), ("s", None)]}),
    "Object": (("ObjectLevel",), {"bounding_sphere_hint": [(F4, None)], "level_of_detail": [("i", "ObjectLevel")]}),
    "Technique": ((), {"inherit": [("s", "TechniqueInherit")], "pass": [("s", "RenderPass")]}),
    "TechniqueInherit": ((), {"material": [("ss", None)], "texture": [("ss", None)],
                              "uniforms": [("", "ProgramData")]}),
    "RenderPass": ((), {
        "shader": [("s", None)], "material": [("", "Material"), ("s", None)], "material_slot": [("s", None)],
        "back_faces": [("b", None)], "texunit": [("i", "TextureUnit"), ("is", "TextureUnit")],
        "uniforms": [("", "ProgramData")], "uniform_slot": [("s", None)]}),
    "TextureUnit": ((), {"texture": [("s", None)], "texture2d": [("", "Texture2D")]}),
    "Material": ((), {
        "ambient": [(F4, None)], "diffuse": [(F4, None)], "specular": [(F4, None)], "emission": [(F4, None)],
        "shininess": [("f", None)], "reflectivity": [("f", None)]}),
    "Font": ((), {
        "native_size": [("f", None)], "ascent": [("f", None)], "cap_height": [("f", None)],
        "descent": [("f", None)], "texture": [("", "Texture2D"), ("s", None)], "glyph": [("i", "Glyph")],
        "kerning": [("iif", None)], "x_height": [("f", None)]}),
    "Glyph": ((), {"texcoords": [(F4, None)], "size": [("ff", None)], "offset": [("ff", None)],
                   "advance": [("f", None)]}),
    "Texture": ((), {
        "external_image": [("s", None)], "filter": [("e", None)], "generate_mipmap": [("b", None)],
        "image_data": [("s", None)], "mag_filter": [("e", None)], "max_anisotropy": [("f", None)],
        "min_filter": [("e", None)], "mipmap_levels": [("i", None)], "wrap": [("e", None)],
        "wrap_r": [("e", None)], "wrap_s": [("e", None)], "wrap_t": [("e", None)]}),
    "Texture2D": (("Texture",), {"raw_data": [("s", None)], "storage": [("eii", None)]}),
    "Texture1D": (("Texture",), {"raw_data": [("s", None)], "storage": [("ei", None)]}),
    "ProgramData": ((), {
        "uniform": [("si", None), ("sf", None), ("sii", None), ("sff", None), ("siii", None), ("sfff", None),
                    ("siiii", None), ("sffff", None)],
        "uniform1i": [("si", None)], "uniform1f": [("sf", None)], "uniform2i": [("sii", None)],
        "uniform2f": [("sff", None)], "uniform3i": [("siii", None)], "uniform3f": [("sfff", None)],
        "uniform4i": [("siiii", None)], "uniform4f": [("sffff", None)],
        "uniform1i_array": [("s", "UniformArray")], "uniform1f_array": [("s", "UniformArray")],
        "uniform2f_array": [("s", "UniformArray")], "uniform3f_array": [("s", "UniformArray")],
        "uniform4f_array": [("s", "UniformArray")], "uniform_array": [("s", "UniformArray")]}),
    "UniformArray": ((), {
        "uniform": [("i", None), ("f", None), ("ff", None), (F3, None), (F4, None)],
        "uniform1i": [("i", None)], "uniform1f": [("f", None)], "uniform2f": [("ff", None)],
        "uniform3f": [(F3, None)], "uniform4f": [(F4, None)]}),
    "Pipeline": ((), {
        "ambient_occlusion": [("", "AmbientOcclusion")], "bloom": [("", "Bloom")],
        "colorcurve": [("", "ColorCurve")], "hdr": [("b", None)], "multisample": [("i", None), ("ii", None)],
        "pass": [("ss", "PipelinePass")]}),
    "PipelinePass": ((), {
        "blend": [("ee", None), ("s", None)], "depth_test": [("e", None), ("s", None)],
        "lighting": [("s", None), ("", "Lighting")]}),
    "PostProcessor": ((), {"size_divisor": [("i", None)]}),
    "AmbientOcclusion": (("PostProcessor",), {"darkness": [("f", None)], "occlusion_radius": [("f", None)],
                                              "samples": [("i", None)]}),
    "Bloom": (("PostProcessor",), {"strength": [("f", None)], "radius": [("f", None)]}),
    "ColorCurve": (("PostProcessor",), {"brightness_response": [("f", None)], "exposure_adjust": [("f", None)],
                                        "gamma": [("f", None)], "srgb": [("", None)]}),
    "Transform": ((), {
        "position_x": [("f", None)], "position_y": [("f", None)], "position_z": [("f", None)],
        "position": [(F3, None)], "euler_x": [("f", None)], "euler_y": [("f", None)], "euler_z": [("f", None)],
        "euler": [(F3, None)], "rotation": [(F4, None)], "scale_x": [("f", None)], "scale_y": [("f", None)],
        "scale_z": [("f", None)], "scale": [("f", None), (F3, None)]}),
    "KeyFrame": ((), {
        "pose": [("s", None), ("", "Pose")], "transform": [("", "Transform")],
        "uniforms": [("", "KeyFrameUniforms")], "position": [(F3, None)], "rotation": [(F4, None)],
        "scaling": [("f", None), (F3, None)]}),
    "KeyFrameUniforms": ((), {
        "uniform": [("sf", None), ("sff", None), ("sfff", None), ("sffff", None)],
        "uniform1f": [("sf", None)], "uniform2f": [("sff", None)], "uniform3f": [("sfff", None)],
        "uniform4f": [("sffff", None)]}),
    "Animation": ((), {
        "armature": [("s", None)], "control_keyframe": [("s", None), ("", "KeyFrame")],
        "event": [("s", None), ("si", None), ("sf", None), ("sff", None), ("sfff", None), ("sffff", None)],
        "interval": [("f", None)], "keyframe": [("s", None), ("", "KeyFrame")], "looping": [("b", None)],
        "slopes": [("ff", None)]}),
    "Armature": ((), {"link": [("s", "ArmatureLink")]}),
    "ArmatureLink": ((), {"base": [(F3, None)], "index": [("i", None)], "parent": [("s", None)]}),
    "Pose": ((), {"armature": [("s", None)], "link": [("s", "PoseLink")]}),
    "PoseLink": ((), {"rotation": [(F4, None)]}),
    "Scene": ((), {"object": [("s", "AnimatedObject"), ("ss", "AnimatedObject")]}),
    "ObjectInstance": ((), {"transform": [("", "Transform")]}),
    "AnimatedObject": (("ObjectInstance",), {"position": [(F3, None)], "rotation": [(F4, None)],
                                             "scale": [(F3, None), ("f", None)]}),
    "Collection": ((), {
        "animation": [("s", "Animation")], "armature": [("s", "Armature")], "camera": [("s", "Camera")],
        "font": [("s", "Font")], "keyframe": [("s", "KeyFrame")], "lighting": [("s", "Lighting")],
        "material": [("s", "Material")], "mesh": [("s", "Mesh")], "object": [("s", "Object")],
        "pipeline": [("s", "Pipeline")], "pose": [("s", "Pose")], "shader": [("s", None)],
        "technique": [("s", "Technique")], "texture1d": [("s", "Texture1D")], "texture2d": [("s", "Texture2D")],
        "texture3d": [("s", None)], "texture_cube": [("s", None)], "texture2d_array": [("s", None)]}),
    "PackIndex": ((), {"file": [("s", "PackFile")], "base_offset": [("i", None)]}),
    "PackFile": ((), {"object": [("ss", None)], "slice": [("ii", None)]}),
    # The sequence file and the actions of the production's sequencer.
    "Sequence": ((), {
        "base": [("f", "Sequence")], "define_action": [("s", "ActionDefinition")], "instant": [("f", "Segment")],
        "repeat": [("ffi", "Sequence")], "segment": [("ff", "Segment")]}),
    "Segment": (("Actions",), {"apply": [("s", None)]}),
    "ActionDefinition": (("Actions",), {}),
    "Actions": ((), {
        "animate": [("", "Animate")], "fade": [("", "Fade")], "set_camera": [("", "SetCamera")],
        "spawn": [("", "Spawn")], "use_stage": [("", "UseInView")]}),
    "Animate": ((), {"animation": [("s", None)], "stacked": [("b", None)], "target": [("s", None)]}),
    "Fade": ((), {"overlay": [("s", None)], "color": [(F4, None)]}),
    "UseInView": ((), {"stage": [("s", None)], "view": [("s", None)]}),
    "SetCamera": ((), {"camera": [("s", None)], "stage": [("s", None)]}),
    "Spawn": ((), {"instance": [("s", None)], "object": [("s", None)], "scene": [("s", None)]}),
}

SCENE_REASON = ("scene files: the production builds its scene in code (the main stage's scene, filled by "
                "spawn actions) and its collection has no scene item type, so no file reaches this loader")
EXCLUDED = {
    "Scene": SCENE_REASON,
    "ObjectInstance": SCENE_REASON,
    "AnimatedObject": SCENE_REASON,
    "Collection.shader": ("\".shader\" programs are read by the program's own loader, outside this data "
                          "set's specifications; the production compiles every program from a \".glsl\" module"),
    "Collection.texture3d": ("3-D textures have their loader outside this data set's specifications; "
                             "no shader of the production samples one"),
    "Collection.texture_cube": ("cube textures have their loader outside this data set's specifications; "
                                "no shader of the production samples one (nothing sets \"environment\")"),
    "Collection.texture2d_array": ("texture arrays have their loader outside this data set's "
                                   "specifications; no shader of the production samples one"),
    "PackIndex": ("the pack's index is written by tools/data/make_pack.py from data/, not read from a "
                  "file of data/"),
    "PackFile": "the pack's index is written by tools/data/make_pack.py from data/",
}

ROOT_LOADERS = {
    ".camera": "Camera", ".lightn": "Lighting", ".mesh": "Mesh", ".object": "Object", ".tech": "Technique",
    ".mat": "Material", ".font": "Font", ".tex2d": "Texture2D", ".tex1d": "Texture1D", ".pipe": "Pipeline",
    ".kframe": "KeyFrame", ".anim": "Animation", ".arma": "Armature", ".pose": "Pose", ".qzr": "Collection",
    ".seq": "Sequence",
}
NOT_DATA_FILES = (".glsl", ".png", ".jpg", ".vox", ".mp3", ".ogg")


def keywords_of(loader):
    """keyword -> (defining loader, forms), bases first, the loader's own last."""
    bases, own = LOADERS[loader]
    table = {}
    for base in bases:
        table.update(keywords_of(base))
    for keyword, forms in own.items():
        table[keyword] = (loader, forms)
    return table


def signature_score(statement, action):
    """The engine's score of a statement signature against an action's (0: no match)."""
    if len(action) == 2 and action[1] == "*":
        if not statement:
            return 3
        rating = 3
        for c in statement:
            r = 3 if c == action[0] else 1 if (c == "i" and action[0] == "f") else 0
            rating = min(rating, r)
            if rating == 0:
                break
        return rating
    if len(statement) != len(action):
        return 0
    if not statement:
        return 4
    m = min(3 if a == b else 1 if (a == "i" and b == "f") else 0 for a, b in zip(statement, action))
    return m + 1 if m > 0 else 0


def choose_form(forms, signature):
    best, best_score = None, 0
    for form in sorted(forms):
        score = signature_score(signature, form[0])
        if score > best_score:
            best, best_score = form, score
    return best


class Walker:
    def __init__(self):
        self.used = set()      # (defining loader, keyword, signature)
        self.errors = []
        self.sequence_use = []  # (action keyword, scheduling keyword, statements of the action)

    def walk(self, statements, loader, where, context=None):
        table = keywords_of(loader)
        for stmt in statements:
            place = "%s:%d" % (where, stmt.line)
            if stmt.keyword not in table:
                self.errors.append("%s: %s has no keyword \"%s\"" % (place, loader, stmt.keyword))
                continue
            owner, forms = table[stmt.keyword]
            form = choose_form(forms, stmt.signature)
            if form is None:
                self.errors.append("%s: \"%s\" takes no arguments \"%s\"" % (place, stmt.keyword, stmt.signature))
                continue
            self.used.add((owner, stmt.keyword, form[0]))
            if owner == "Actions":
                self.sequence_use.append((stmt.keyword, context, stmt.sub or []))
            child = form[1]
            if stmt.sub is not None:
                if child is None:
                    self.errors.append("%s: \"%s\" takes no block" % (place, stmt.keyword))
                else:
                    self.walk(stmt.sub, child, where, context=stmt.keyword if owner == "Sequence" else context)


def excluded(loader, keyword):
    return EXCLUDED.get(loader) or EXCLUDED.get("%s.%s" % (loader, keyword))


# Forms of the actions that the sequence must show: how an action is scheduled,
# and which of its statements it combines.
ACTION_FORMS = {
    "spawn": [("object and instance: a new named instance", lambda s: {"object", "instance"} <= s),
              ("instance alone: a named instance again", lambda s: "instance" in s and "object" not in s),
              ("object alone: an anonymous instance", lambda s: "object" in s and "instance" not in s)],
    "animate": [("stacked", lambda s: "stacked=true" in s), ("stacked false", lambda s: "stacked=false" in s),
                ("without stacked", lambda s: not any(k.startswith("stacked") for k in s))],
    "fade": [("to a transparent colour", lambda s: "alpha=0" in s), ("to an opaque colour", lambda s: "alpha=1" in s),
             ("to a partly covering colour", lambda s: "alpha=part" in s)],
}
SCHEDULES = ("segment", "instant", "define_action")
SCHEDULE_EXCLUDED = {
    ("spawn", "instant"): ("a spawn adds its instance at the start and removes it at the end of its "
                           "segment; in an instant both happen in one step and nothing would show"),
}


def action_features(keyword, statements):
    features = set()
    for s in statements:
        features.add(s.keyword)
        if s.keyword == "stacked":
            features.add("stacked=%s" % ("true" if s.values()[0] else "false"))
        if keyword == "fade" and s.keyword == "color":
            alpha = s.values()[3]
            features.add("alpha=0" if alpha == 0 else "alpha=1" if alpha == 1 else "alpha=part")
    return features


def check(directory):
    walker = Walker()
    for name in sorted(os.listdir(directory)):
        suffix = os.path.splitext(name)[1]
        if suffix in NOT_DATA_FILES:
            continue
        if suffix not in ROOT_LOADERS:
            walker.errors.append("%s: no loader reads this kind of file" % name)
            continue
        with open(os.path.join(directory, name), "rb") as f:
            try:
                statements = parse(f.read())
            except ParseError as e:
                walker.errors.append("%s: %s" % (name, e))
                continue
        walker.walk(statements, ROOT_LOADERS[suffix], name)

    problems = list(walker.errors)
    for loader, (_, own) in sorted(LOADERS.items()):
        for keyword, forms in sorted(own.items()):
            if excluded(loader, keyword):
                continue
            for signature, _ in forms:
                if (loader, keyword, signature) not in walker.used:
                    problems.append("never used: %s \"%s\" with arguments \"%s\"" % (loader, keyword, signature))
    for action in sorted(keywords_of("Actions")):
        schedules = {context for keyword, context, _ in walker.sequence_use if keyword == action}
        for schedule in SCHEDULES:
            if schedule not in schedules and (action, schedule) not in SCHEDULE_EXCLUDED:
                problems.append("action \"%s\" is never in a \"%s\"" % (action, schedule))
        for label, test in ACTION_FORMS.get(action, []):
            if not any(test(action_features(action, subs)) for keyword, _, subs in walker.sequence_use
                       if keyword == action):
                problems.append("action \"%s\" never appears in the form: %s" % (action, label))
    return problems


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    problems = check(directory)
    for p in problems:
        print(p)
    if problems:
        sys.exit("%d problem(s) in %s" % (len(problems), directory))
    print("every loader keyword, action type and sequence keyword is used (%d exclusions)"
          % (len(EXCLUDED) + len(SCHEDULE_EXCLUDED)))


if __name__ == "__main__":
    main()

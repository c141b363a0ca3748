// A program that registers no application class: the engine's entry reports it.

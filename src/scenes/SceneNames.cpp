// Scene registration lives beside the builders.

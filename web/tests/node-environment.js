// Under node the program sees node's environment (GLYPH_ASSETS, XDG_DATA_HOME, HOME, ...), as the
// native test programs do; emscripten would otherwise give it a made-up one.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});

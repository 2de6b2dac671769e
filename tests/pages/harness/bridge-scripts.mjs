// The page side of the script bridge, exactly as the host writes it: the
// engine's `window.external` script, one binding script per bound name, and
// the reply scripts the host evaluates. Kept byte for byte so that the pages
// meet the same promises, call numbers and rejections as inside the shell.

export const EXTERNAL_SCRIPT =
  'window.external={invoke:s=>window.chrome.webview.postMessage(s)}';

const BINDING_BODY =
  '\n\t\tvar RPC = window._rpc = (window._rpc || {nextSeq: 1});' +
  '\n\t\twindow[name] = function() {' +
  '\n\t\t  var seq = RPC.nextSeq++;' +
  '\n\t\t  var promise = new Promise(function(resolve, reject) {' +
  '\n\t\t\tRPC[seq] = {' +
  '\n\t\t\t  resolve: resolve,' +
  '\n\t\t\t  reject: reject,' +
  '\n\t\t\t};' +
  '\n\t\t  });' +
  '\n\t\t  window.external.invoke(JSON.stringify({' +
  '\n\t\t\tid: seq,' +
  '\n\t\t\tmethod: name,' +
  '\n\t\t\tparams: Array.prototype.slice.call(arguments),' +
  '\n\t\t  }));' +
  '\n\t\t  return promise;' +
  '\n\t\t}' +
  '\n\t})()';

// The host's JSON string literal: what its JSON encoder writes for a text.
export function jsString(text) {
  return JSON.stringify(String(text));
}

export function bindingScript(name) {
  return '(function() { var name = ' + jsString(name) + ';' + BINDING_BODY;
}

export function resolveScript(seq, resultJson) {
  return 'window._rpc[' + seq + '].resolve(' + resultJson + '); window._rpc[' + seq + '] = undefined';
}

export function rejectScript(seq, message) {
  return 'window._rpc[' + seq + '].reject(' + jsString(message) + '); window._rpc[' + seq + '] = undefined';
}

// ---- settings screen -----------------------------------------------------
function ayarAlanlari() {
  ayar.magaza = $('sMagaza').value.trim();
  ayar.mensei = $('sMensei').value.trim();
  ayar.yuv = $('sYuv').value;
  ayarKaydet();
}
for (const id of ['sMagaza', 'sMensei']) $(id).addEventListener('input', ayarAlanlari);
$('sYuv').addEventListener('change', ayarAlanlari);

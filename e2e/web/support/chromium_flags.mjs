// The flags every headless Chromium of the tests starts with: as root on a machine without a
// network, no sandbox, no GPU, and none of the background traffic Chromium would try to start.
export const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

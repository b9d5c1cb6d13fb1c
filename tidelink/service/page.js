// The security page talks to the same server's API; the access token lives in this page only.
const project = document.querySelector('main').dataset.project;
const api = `/v1/${project}`;
let accessToken = '';
let challenge = '';

const $ = (id) => document.getElementById(id);
const say = (text) => { $('message').textContent = text; };
const fields = (form) => Object.fromEntries(new FormData(form).entries());

async function request(path, body, method = body === undefined ? 'GET' : 'POST') {
  const headers = { 'Content-Type': 'application/json' };
  if (accessToken) headers.Authorization = `Bearer ${accessToken}`;
  const answer = await fetch(api + path, { method, headers, cache: 'no-store', body: body === undefined ? undefined : JSON.stringify(body) });
  const data = await answer.json().catch(() => null);
  if (!answer.ok) throw new Error(data?.error || `Request failed (${answer.status})`);
  return data;
}

async function signedIn(tokens) {
  accessToken = tokens.accessToken;
  const { user } = await request('/auth/me');
  $('who').textContent = user.email;
  $('signin').hidden = true;
  $('mfa').hidden = true;
  $('account').hidden = false;
  say('');
}

function on(id, event, action) {
  $(id).addEventListener(event, async (e) => {
    e.preventDefault();
    try { await action(e.currentTarget); } catch (error) { say(error.message); }
  });
}

on('signin', 'submit', async (form) => {
  const answer = await request('/auth/login', fields(form));
  if (answer.mfaRequired) {
    challenge = answer.challengeToken;
    $('signin').hidden = true;
    $('mfa').hidden = false;
  } else await signedIn(answer);
});
on('mfa', 'submit', async (form) => signedIn(await request('/auth/mfa/verify', { challengeToken: challenge, code: fields(form).code })));
on('password', 'submit', async (form) => say((await request('/auth/change-password', fields(form))).message));
on('setup', 'click', async () => {
  const { secret, otpauthUri } = await request('/auth/mfa/setup', {});
  $('key').textContent = secret;
  $('uri').textContent = otpauthUri;
  $('secret').hidden = false;
});
on('enable', 'submit', async (form) => {
  const { recoveryCodes } = await request('/auth/mfa/enable', fields(form));
  $('secret').hidden = true;
  const list = $('recovery');
  list.replaceChildren(...recoveryCodes.map((code) => Object.assign(document.createElement('li'), { textContent: code })));
  list.hidden = false;
  say('The authenticator is on. Keep these recovery codes somewhere safe; each works once.');
});
on('disable', 'submit', async (form) => say((await request('/auth/mfa/disable', fields(form))).message));
on('others', 'click', async () => say((await request('/auth/sessions/end-others', {})).message));

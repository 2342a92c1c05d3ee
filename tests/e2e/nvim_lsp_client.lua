-- Neovim's own LSP client against vorkel --lsp, run headless by test_editors.py: opens the file
-- (decoded as TEST_ENC when given), records the diagnostics as the buffer places them, changes a
-- line, applies the preferred quick fix of the first unknown word and adds the second one to a
-- word list through its code action. Everything seen is written to TEST_OUT as JSON.
local out = { steps = {} }
local deadline_ms = 20000

local function finish()
  vim.fn.writefile({ vim.fn.json_encode(out) }, os.getenv('TEST_OUT'))
  vim.cmd('qall!')
end

local encoding = os.getenv('TEST_ENC')
local file = os.getenv('TEST_FILE')
vim.cmd('edit ' .. (encoding ~= '' and ('++enc=' .. encoding .. ' ') or '') .. vim.fn.fnameescape(file))
local buf = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = 'vorkel',
  cmd = { os.getenv('VORKEL_BIN'), '--lsp' },
  root_dir = vim.fn.fnamemodify(file, ':h'),
})
vim.lsp.buf_attach_client(buf, client_id)
local client = vim.lsp.get_client_by_id(client_id)

-- Each diagnostic as the buffer has it: its line, its character (from 1) and that character.
local function placed()
  local seen = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    local line = vim.api.nvim_buf_get_lines(buf, d.lnum, d.lnum + 1, false)[1] or ''
    table.insert(seen, {
      line = d.lnum + 1,
      column = vim.fn.strchars(line:sub(1, d.col)) + 1,
      char = vim.fn.strcharpart(line:sub(d.col + 1), 0, 1),
      severity = d.severity,
      message = d.message,
    })
  end
  table.sort(seen, function(a, b) return a.line < b.line or (a.line == b.line and a.column < b.column) end)
  return seen
end

local function has(seen, text)
  for _, d in ipairs(seen) do
    if d.message:find(text, 1, true) then return d end
  end
  return nil
end

local function wait_for(step, condition)
  if not vim.wait(deadline_ms, function() return condition(placed()) end, 20) then
    out.timeout = step
    out.last = placed()
    finish()
  end
  out.steps[step] = placed()
end

local function actions_at(d)
  local params = {
    textDocument = { uri = vim.uri_from_bufnr(buf) },
    range = { start = { line = d.line - 1, character = 0 }, ['end'] = { line = d.line - 1, character = 200 } },
    context = { diagnostics = {} },
  }
  local answer = client.request_sync('textDocument/codeAction', params, deadline_ms, buf)
  return answer and answer.result or {}
end

wait_for('opened', function(seen) return #seen > 0 end)

-- The empty module filled: its error goes.
vim.api.nvim_buf_set_lines(buf, 7, 8, false, { 'valtuusto$' })
wait_for('changed', function(seen) return #seen > 0 and not has(seen, 'tyhjä moduuli') end)

-- The first unknown word put right by its preferred quick fix.
local unknown = has(out.steps.changed, "'hallinon'")
for _, action in ipairs(actions_at(unknown)) do
  if action.isPreferred and action.edit then
    out.fix = action.title
    vim.lsp.util.apply_workspace_edit(action.edit, client.offset_encoding)
    break
  end
end
out.fixed_line = vim.api.nvim_buf_get_lines(buf, 0, 1, false)[1]
wait_for('fixed', function(seen) return not has(seen, "'hallinon'") end)

-- The second one accepted into the list the test names.
local wanted = os.getenv('TEST_LIST_TITLE')
for _, action in ipairs(actions_at(has(out.steps.fixed, "'zorkelin'"))) do
  if action.command and action.title:find(wanted, 1, true) then
    out.added = action.title
    client.request_sync('workspace/executeCommand', action.command, deadline_ms, buf)
    break
  end
end
wait_for('accepted', function(seen) return not has(seen, "'zorkelin'") end)
finish()
